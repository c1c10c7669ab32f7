#pragma once
// A timed routine: a C++20 coroutine run by a component's scheduler. Inside one, `co_await`
// waitSeconds / waitRealSeconds / nextFrame / endOfFrame, or another Routine to run it to
// its end (it starts at once and the caller resumes in the same frame the nested one ends).
#include "platform/engine/Coroutine.h"

#include <exception>
#include <utility>

namespace plat {

struct RoutineState;
class RoutineScheduler;

class [[nodiscard]] Routine {
public:
    struct promise_type;
    using Handle = co::coroutine_handle<promise_type>;

    struct FinalAwaiter {
        bool await_ready() noexcept { return false; }
        co::coroutine_handle<> await_suspend(Handle finished) noexcept;
        void await_resume() noexcept {}
    };

    struct promise_type {
        RoutineState* state = nullptr;
        co::coroutine_handle<> continuation;

        Routine get_return_object() { return Routine(Handle::from_promise(*this)); }
        co::suspend_always initial_suspend() noexcept { return {}; }
        FinalAwaiter final_suspend() noexcept { return {}; }
        void return_void() noexcept {}
        // Nothing may be thrown across the frame loop.
        void unhandled_exception() noexcept { std::terminate(); }
    };

    Routine() = default;
    Routine(Routine&& other) noexcept : handle_(std::exchange(other.handle_, {})) {}
    Routine& operator=(Routine&& other) noexcept;
    Routine(const Routine&) = delete;
    Routine& operator=(const Routine&) = delete;
    ~Routine();

    explicit operator bool() const { return static_cast<bool>(handle_); }
    Handle handle() const { return handle_; }

    // Awaiting a Routine runs it as a nested step of the awaiting one.
    bool await_ready() const noexcept { return !handle_ || handle_.done(); }
    co::coroutine_handle<> await_suspend(Handle parent) noexcept;
    void await_resume() const noexcept {}

private:
    explicit Routine(Handle handle) : handle_(handle) {}
    Handle handle_;
};

enum class WaitKind { None, NextFrame, GameSeconds, RealSeconds, EndOfFrame };

// The awaitables; they only work inside a Routine run by a scheduler.
struct RoutineWait {
    WaitKind kind;
    double seconds = 0.0;

    bool await_ready() const noexcept { return false; }
    void await_suspend(Routine::Handle waiting) const noexcept;
    void await_resume() const noexcept {}
};

inline RoutineWait waitSeconds(double gameSeconds) {
    return {WaitKind::GameSeconds, gameSeconds};
}
inline RoutineWait waitRealSeconds(double realSeconds) {
    return {WaitKind::RealSeconds, realSeconds};
}
inline RoutineWait nextFrame() {
    return {WaitKind::NextFrame};
}
inline RoutineWait endOfFrame() {
    return {WaitKind::EndOfFrame};
}

} // namespace plat
