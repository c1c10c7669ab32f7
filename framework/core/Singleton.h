#pragma once
// Gives component type T one globally reachable instance that lives and dies with its
// scene. Instance finds an active one in the loaded scenes or makes one on a new object
// (SingletonLookup.h says why it may); the newest instance to come to life takes the record.
#include "framework/core/SingletonLookup.h"
#include "platform/engine/Component.h"
#include "platform/engine/World.h"

namespace ZelvoEngine::Core {

template <class T> class Singleton : public plat::Component {
public:
    static T* Instance() { return findOrCreateInstance(_instance); }

    static T* InstanceRaw() { return _instance.get(); }

protected:
    virtual void OnCreated() { _instance = static_cast<T*>(this); }

    void onCreated() override { OnCreated(); }

    static inline plat::Ref<T> _instance;
};

} // namespace ZelvoEngine::Core
