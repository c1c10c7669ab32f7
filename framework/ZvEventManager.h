#pragma once
// The framework's entry to the world's event bus.
#include "platform/feedback/EventBus.h"

class ZvEventManager {
public:
    template <class T> static void TriggerEvent(const T& event) {
        // A static entry point, called from anywhere: it has no object to ask.
        plat::World::current().require<plat::EventBus>().raise(event);
    }
};
