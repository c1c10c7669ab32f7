#pragma once
// A shared list asset that records itself as the instance of T each time its fields have
// been read (the asset read last wins). T is the concrete asset class itself.
#include "platform/vars/ListAsset.h"

namespace ZelvoEngine::Core {

template <class T, class T1> class SingletonCollection : public plat::ListAsset<T1> {
public:
    ~SingletonCollection() override {
        // Never leave the record pointing at freed memory.
        if (instance == this) {
            instance = nullptr;
        }
    }

    static T* Instance() { return instance; }

    void onFieldsRead() override {
        plat::ListAsset<T1>::onFieldsRead();
        instance = static_cast<T*>(this);
    }

protected:
    static inline T* instance = nullptr;
};

} // namespace ZelvoEngine::Core
