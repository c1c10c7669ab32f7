#pragma once
// Holds a window run to 60 frames a second where the display gives no vsync to pace it: each
// frame sleeps until its slot. A frame that ran late starts the schedule again from now rather
// than rushing to catch up.
#include <chrono>

namespace app {

class FramePacer {
public:
    // Sleeps until the end of this frame's slot.
    void wait();
    // After a pause: the next frame's slot starts now.
    void restart() { next_ = Clock::now(); }

private:
    using Clock = std::chrono::steady_clock;
    Clock::time_point next_ = Clock::now();
};

} // namespace app
