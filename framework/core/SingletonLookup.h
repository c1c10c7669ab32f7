#pragma once
// What Singleton<T> and PersistentSingleton<T> share: the record, and the one Instance step in
// the system that makes a single instance on demand. Instance keeps the record while it is
// alive, else takes the first active T in the loaded scenes, else attaches a new T to a new
// object of the default name in the run's world (whose creation step records itself before we
// store it again). It never returns null. The two bases differ only in their creation step.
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
#include "platform/engine/Component.h"
#include "platform/engine/Ref.h"
#include "platform/engine/World.h"

namespace ZelvoEngine::Core {

template <class T> class SingletonLookup : public plat::Component {
public:
    static T* Instance() {
        // One lookup when the record is alive: time lines ask for their keeper every frame.
        if (T* alive = _instance.get()) {
            return alive;
        }
        // Instance() is static: it has no object to ask, so it looks in (and adds to) the run's world.
        plat::World& world = plat::World::current();
        _instance = world.findFirst<T>();
        if (!_instance) {
            _instance = &world.createObject().addComponent<T>();
        }
        return _instance.get();
    }

    static T* InstanceRaw() { return _instance.get(); }

protected:
    virtual void OnCreated() = 0;

    void onCreated() override { OnCreated(); }

    static inline plat::Ref<T> _instance;
};

} // namespace ZelvoEngine::Core
