#pragma once
// A parameterless broadcast event asset. Raise() calls the registered listener components
// first, then the registered handler functions, each group from the most recently
// registered to the first. Adding a registered listener again, or removing one that is not
// registered, has no effect. Re-entrancy follows plat::ListenerList's rule.
#include "platform/engine/DataAsset.h"
#include "platform/engine/ListenerList.h"

namespace plat {

class SignalListener;

class GameSignal : public DataAsset {
public:
    void addListener(SignalListener& listener);
    void removeListener(SignalListener& listener);

    bool addHandler(const HandlerKey& key, std::function<void()> handler) {
        return handlers_.add(key, std::move(handler));
    }
    template <class C> bool addHandler(C* owner, void (C::*method)()) { return handlers_.add(owner, method); }
    bool removeHandler(const HandlerKey& key) { return handlers_.remove(key); }
    template <class C> bool removeHandler(C* owner, void (C::*method)()) {
        return handlers_.remove(owner, method);
    }

    void Raise();

    std::size_t listenerCount() const { return components_.size(); }
    std::size_t handlerCount() const { return handlers_.size(); }

private:
    ListenerList<> components_;
    ListenerList<> handlers_;
};

} // namespace plat
