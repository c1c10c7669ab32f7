#pragma once
// Like Singleton (Instance finds or makes one, SingletonLookup.h), but the first instance to
// come to life is kept across scene changes and every later instance of the type is destroyed
// together with its scene object.
#include "framework/core/SingletonLookup.h"

namespace ZelvoEngine::Core {

template <class T> class PersistentSingleton : public SingletonLookup<T> {
protected:
    void OnCreated() override {
        plat::Ref<T>& record = SingletonLookup<T>::_instance;
        if (!record) {
            record = static_cast<T*>(this);
            this->object().keepAcrossScenes();
        } else if (record.get() != this) {
            this->world().destroy(this->object());
        }
    }
};

} // namespace ZelvoEngine::Core
