#pragma once
// The Instance step of Singleton<T> and PersistentSingleton<T>, and the one place where a single
// instance is made on demand: keep the record while it is alive, else take the first active T in
// the loaded scenes, else attach a new T to a new object of the default name in the run's world
// (whose creation step records itself before we store it again). It never returns null.
//
// Creating is what these two bases promise, and their types can keep it because each works with
// the world alone: InputManager, TimeKeeper and TweenBehavior need nothing else, and a
// VynSoundManager made so plays the loaded catalogue with the stored switches (the game's own is
// made wired in the start scene, GameAudio::addSoundManager, before anything asks). A type that
// needs wiring to work is not reached through these bases.
//
// Nothing else creates: InstanceRaw() reads the record alone; SingletonStillDestroy,
// SingletonCollection and GlobalConfigSerialized return their record, empty until an instance
// came to life or an asset was read; the services' own Instance() returns the live component or
// null.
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
