#pragma once
// Work that other threads (SDK workers) hand to the main thread; the frame loop runs it
// at the start of each frame, in the order it was posted.
#include <atomic>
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
    // Set with the first work posted since the last drain, so a frame with nothing posted (nearly
    // every frame) takes no lock.
    std::atomic<bool> posted_{false};
};

} // namespace plat
