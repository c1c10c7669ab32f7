#pragma once
// Work that other threads (SDK workers) hand to the main thread; the frame loop runs it
// at the start of each frame, in the order it was posted.
#include <functional>
#include <mutex>
#include <vector>

namespace plat {

class MainThreadQueue {
public:
    void post(std::function<void()> work);
    // Runs everything posted so far; work posted while draining waits for the next drain.
    void drain();
    bool empty() const;

private:
    mutable std::mutex mutex_;
    std::vector<std::function<void()>> pending_;
};

} // namespace plat
