#pragma once
// Records the newest instance of component type T; the record empties as soon as any
// instance of T is destroyed, and nothing is ever searched for or created.
#include "platform/engine/Component.h"

template <class T> class SingletonStillDestroy : public plat::Component {
public:
    static T* Instance() { return _instance.get(); }

    virtual void OnCreated() { _instance = static_cast<T*>(this); }

protected:
    void onCreated() override { OnCreated(); }
    void onDestroyed() override { _instance = nullptr; }

    static inline plat::Ref<T> _instance;
};
