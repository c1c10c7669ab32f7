#pragma once
// Work on a thread of its own that another thread waits for with join(). The browser build runs on
// the page's one thread (threads would need a cross-origin isolated page, which a plain static host
// does not serve): there the work runs inside join(), on the joining thread, so whoever joins still
// finds it done when join() returns.
#include <functional>
#include <thread>
#include <utility>

namespace plat {

#ifdef __EMSCRIPTEN__
class JoinedWork {
public:
    explicit JoinedWork(std::function<void()> work) : work_(std::move(work)) {}

    void join() {
        auto work = std::exchange(work_, nullptr);
        if (work) {
            work();
        }
    }

private:
    std::function<void()> work_;
};
#else
using JoinedWork = std::thread;
#endif

} // namespace plat
