#pragma once
// The shared Instance step of the component singletons: keep the record while it is alive,
// else take the first active T in the loaded scenes, else attach a new T to a new object
// (whose creation step records itself before we store it again).
#include "platform/engine/Ref.h"
#include "platform/engine/World.h"

namespace ZelvoEngine::Core {

template <class T> T* findOrCreateInstance(plat::Ref<T>& record) {
    // One lookup when the record is alive: time lines ask for their keeper every frame.
    if (T* alive = record.get()) {
        return alive;
    }
    // Instance() is static: it has no object to ask, so it looks in (and adds to) the run's world.
    plat::World& world = plat::World::current();
    record = world.findFirst<T>();
    if (!record) {
        record = &world.createObject().addComponent<T>();
    }
    return record.get();
}

} // namespace ZelvoEngine::Core
