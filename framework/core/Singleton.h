#pragma once
// Gives component type T one globally reachable instance that lives and dies with its
// scene. Instance finds an active one in the loaded scenes or makes one on a new object
// (SingletonLookup.h says why it may); the newest instance to come to life takes the record.
#include "framework/core/SingletonLookup.h"

namespace ZelvoEngine::Core {

template <class T> class Singleton : public SingletonLookup<T> {
protected:
    void OnCreated() override { SingletonLookup<T>::_instance = static_cast<T*>(this); }
};

} // namespace ZelvoEngine::Core
