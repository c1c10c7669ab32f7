#pragma once
// Like Singleton (Instance finds or makes one, SingletonLookup.h), but the first instance to
// come to life is kept across scene changes and every later instance of the type is destroyed
// together with its scene object.
#include "framework/core/SingletonLookup.h"
#include "platform/engine/Component.h"
#include "platform/engine/World.h"

namespace ZelvoEngine::Core {

template <class T> class PersistentSingleton : public plat::Component {
public:
    static T* Instance() { return findOrCreateInstance(_instance); }

    static T* InstanceRaw() { return _instance.get(); }

protected:
    virtual void OnCreated() {
        if (!_instance) {
            _instance = static_cast<T*>(this);
            object().keepAcrossScenes();
        } else if (_instance.get() != this) {
            world().destroy(object());
        }
    }

    void onCreated() override { OnCreated(); }

    static inline plat::Ref<T> _instance;
};

} // namespace ZelvoEngine::Core
