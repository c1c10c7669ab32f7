/*
 * Sleeps until a deadline that moves on by 1/60 s with each call.
 */
#include "app/FramePacer.h"

#include <thread>

namespace app {

namespace {

const auto kFramePeriod = std::chrono::duration_cast<std::chrono::steady_clock::duration>(
    std::chrono::duration<double>(1.0 / 60.0));

} // namespace

void FramePacer::wait() {
    // Stepping from the old deadline keeps sleep overshoot from adding up.
    next_ += kFramePeriod;
    const auto now = Clock::now();
    if (now < next_) {
        std::this_thread::sleep_until(next_);
    } else {
        next_ = now;
    }
}

} // namespace app
