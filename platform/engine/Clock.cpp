/*
 * Measures frame steps on the steady clock, which changes to the system time cannot disturb.
 */
#include "platform/engine/Clock.h"

namespace plat {

double RealClock::nextFrameStep() {
    const auto now = std::chrono::steady_clock::now();
    const double step = last_ ? std::chrono::duration<double>(now - *last_).count() : 1.0 / 60.0;
    last_ = now;
    return step;
}

} // namespace plat
