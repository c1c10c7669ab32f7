#pragma once
// Handlers called synchronously by raise(), from the most recently registered to the first.
//
// Re-entrancy rule: raise() works on the entries registered when it began. A handler removed
// during a raise is not called if its turn has not come yet; a handler added during a raise
// is first called by the next raise; a raise from inside a handler runs a full nested raise
// with the same rule. Removed entries are swept once the outermost raise has returned, so
// nothing is moved while it may be executing.
#include "platform/engine/HandlerKey.h"

#include <algorithm>
#include <functional>
#include <memory>
#include <vector>

namespace plat {

template <class... Args> class ListenerList {
public:
    using Handler = std::function<void(Args...)>;

    // False when the key is already registered (and nothing changes).
    bool add(const HandlerKey& key, Handler handler) {
        if (contains(key)) {
            return false;
        }
        entries_.push_back(std::make_unique<Entry>(Entry{key, std::move(handler), false}));
        return true;
    }

    template <class C> bool add(C* owner, void (C::*method)(Args...)) {
        return add(HandlerKey::of(owner, method),
                   [owner, method](Args... args) { (owner->*method)(args...); });
    }

    bool remove(const HandlerKey& key) {
        for (auto& e : entries_) {
            if (!e->removed && e->key == key) {
                // The handler may be the one running (removing itself): it is freed by the
                // sweep, never while a raise may still be inside it.
                e->removed = true;
                sweepIfIdle();
                return true;
            }
        }
        return false;
    }

    template <class C> bool remove(C* owner, void (C::*method)(Args...)) {
        return remove(HandlerKey::of(owner, method));
    }

    bool contains(const HandlerKey& key) const {
        return std::any_of(entries_.begin(), entries_.end(),
                           [&](const auto& e) { return !e->removed && e->key == key; });
    }

    void raise(Args... args) {
        ++raising_;
        for (std::size_t i = entries_.size(); i-- > 0;) {
            Entry* e = entries_[i].get();
            if (!e->removed) {
                e->handler(args...);
            }
        }
        --raising_;
        sweepIfIdle();
    }

    std::size_t size() const {
        return static_cast<std::size_t>(
            std::count_if(entries_.begin(), entries_.end(), [](const auto& e) { return !e->removed; }));
    }

private:
    struct Entry {
        HandlerKey key;
        Handler handler;
        bool removed;
    };

    void sweepIfIdle() {
        if (raising_ == 0) {
            std::erase_if(entries_, [](const auto& e) { return e->removed; });
        }
    }

    std::vector<std::unique_ptr<Entry>> entries_;
    int raising_ = 0;
};

} // namespace plat
