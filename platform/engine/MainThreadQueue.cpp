/*
 * Hands work between threads under one mutex, with an atomic flag that lets an idle drain skip the
 * lock.
 */
#include "platform/engine/MainThreadQueue.h"

namespace plat {

void MainThreadQueue::post(std::function<void()> work) {
    std::lock_guard lock(mutex_);
    pending_.push_back(std::move(work));
    posted_.store(true, std::memory_order_release);
}

void MainThreadQueue::drain() {
    if (!posted_.load(std::memory_order_acquire)) {
        return;
    }
    std::vector<std::function<void()>> batch;
    {
        std::lock_guard lock(mutex_);
        batch.swap(pending_);
        posted_.store(false, std::memory_order_relaxed);
    }
    // The lock is released by now, so work may itself call post without deadlocking.
    for (auto& work : batch) {
        work();
    }
}

bool MainThreadQueue::empty() const {
    std::lock_guard lock(mutex_);
    return pending_.empty();
}

} // namespace plat
