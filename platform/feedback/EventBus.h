/*
 * Routes each event by its static type to a listener list of its own. The lists carry events as
 * untyped pointers, and the wrapper stored by subscribe casts them back. That cast is valid
 * because the same T picks the list in both subscribe and raise.
 */
#pragma once
// Typed events delivered at once to every subscriber of the event's type (most recent
// subscriber first). Subscribing the same listener twice has no effect. One bus per world:
// world.require<EventBus>().
#include "platform/engine/ListenerList.h"
#include "platform/engine/World.h"

#include <memory>
#include <typeindex>
#include <unordered_map>

namespace plat {

class EventBus : public OnDemandService {
public:
    explicit EventBus(World&) {}

    template <class T> bool subscribe(const HandlerKey& listener, std::function<void(const T&)> handler) {
        return channel(typeid(T)).add(
            listener, [h = std::move(handler)](const void* e) { h(*static_cast<const T*>(e)); });
    }
    // The handler keeps owner as a raw pointer, so the subscription must end before owner is
    // destroyed.
    template <class T, class C> bool subscribe(C* owner, void (C::*method)(const T&)) {
        return subscribe<T>(HandlerKey::of(owner, method),
                            [owner, method](const T& e) { (owner->*method)(e); });
    }
    template <class T> bool unsubscribe(const HandlerKey& listener) {
        return channel(typeid(T)).remove(listener);
    }
    template <class T, class C> bool unsubscribe(C* owner, void (C::*method)(const T&)) {
        return unsubscribe<T>(HandlerKey::of(owner, method));
    }

    // A derived event raised through a base reference reaches only the base type's subscribers.
    template <class T> void raise(const T& event) { channel(typeid(T)).raise(&event); }

    template <class T> std::size_t subscriberCount() { return channel(typeid(T)).size(); }

private:
    // Makes the list on first use, so counting or unsubscribing for a new type also leaves an
    // empty list behind.
    ListenerList<const void*>& channel(std::type_index type) {
        auto& slot = channels_[type];
        if (!slot) {
            slot = std::make_unique<ListenerList<const void*>>();
        }
        return *slot;
    }

    std::unordered_map<std::type_index, std::unique_ptr<ListenerList<const void*>>> channels_;
};

} // namespace plat
