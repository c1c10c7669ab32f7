#pragma once
// The result of an asynchronous analytics call. It may complete on any thread; continuations
// attached with then() run on the completing thread (at once, on the caller's, when it is already
// complete), those attached with thenOnMainThread() are posted to the main-thread queue.
#include "platform/engine/MainThreadQueue.h"

#include <functional>
#include <memory>
#include <mutex>
#include <optional>
#include <utility>
#include <vector>

namespace plat {

template <class T> class Task {
public:
    using Continuation = std::function<void(const T&)>;

    Task() : state_(std::make_shared<State>()) {}

    static Task completed(T value) {
        Task task;
        task.complete(std::move(value));
        return task;
    }

    // The producer's side: completes once; later calls are ignored.
    void complete(T value) const {
        std::vector<Continuation> waiting;
        {
            std::lock_guard lock(state_->mutex);
            if (state_->value) {
                return;
            }
            state_->value = value;
            waiting.swap(state_->continuations);
        }
        for (Continuation& next : waiting) {
            next(value);
        }
    }

    bool isCompleted() const {
        std::lock_guard lock(state_->mutex);
        return state_->value.has_value();
    }
    std::optional<T> result() const {
        std::lock_guard lock(state_->mutex);
        return state_->value;
    }

    // The returned task completes with the same value once `next` has run.
    Task then(std::function<void(const T&)> next) const {
        Task after;
        whenDone([after, next = std::move(next)](const T& value) mutable {
            next(value);
            after.complete(value);
        });
        return after;
    }

    Task thenOnMainThread(MainThreadQueue& queue, std::function<void(const T&)> next) const {
        Task after;
        whenDone([&queue, after, next = std::move(next)](const T& value) {
            queue.post([after, next, value]() mutable {
                next(value);
                after.complete(value);
            });
        });
        return after;
    }

private:
    struct State {
        std::mutex mutex;
        std::optional<T> value;
        std::vector<Continuation> continuations;
    };

    void whenDone(Continuation next) const {
        std::optional<T> ready;
        {
            std::lock_guard lock(state_->mutex);
            if (!state_->value) {
                state_->continuations.push_back(std::move(next));
                return;
            }
            ready = state_->value;
        }
        next(*ready);
    }

    std::shared_ptr<State> state_;
};

} // namespace plat
