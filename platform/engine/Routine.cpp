/*
 * Links nested coroutines into one chain that suspends and resumes as a unit. Awaiting a routine
 * makes it the leaf of the shared state, and its end hands control back to the parent. A wait
 * parks the whole chain with the scheduler, which later resumes just the leaf.
 */
#include "platform/engine/Routine.h"

#include "platform/engine/RoutineScheduler.h"

namespace plat {

Routine& Routine::operator=(Routine&& other) noexcept {
    if (this != &other) {
        if (handle_) {
            handle_.destroy();
        }
        handle_ = std::exchange(other.handle_, {});
    }
    return *this;
}

Routine::~Routine() {
    if (handle_) {
        handle_.destroy();
    }
}

co::coroutine_handle<> Routine::await_suspend(Handle parent) noexcept {
    RoutineState* state = parent.promise().state;
    handle_.promise().state = state;
    // The parent is remembered here so that FinalAwaiter can return to it.
    handle_.promise().continuation = parent;
    state->leaf = handle_;
    return handle_;
}

co::coroutine_handle<> Routine::FinalAwaiter::await_suspend(Handle finished) noexcept {
    promise_type& promise = finished.promise();
    if (promise.continuation) {
        promise.state->leaf = promise.continuation;
        return promise.continuation;
    }
    // An empty leaf tells RoutineScheduler::resume() that the root has ended and its record can
    // go.
    promise.state->leaf = {};
    return co::noop_coroutine();
}

void RoutineWait::await_suspend(Routine::Handle waiting) const noexcept {
    RoutineState* state = waiting.promise().state;
    state->leaf = waiting;
    state->scheduler->park(*state, *this);
}

} // namespace plat
