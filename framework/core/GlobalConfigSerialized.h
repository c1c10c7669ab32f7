#pragma once
// A configuration data asset that records itself as the instance of T each time its fields
// have been read (the asset read last wins). T is the concrete asset class itself.
#include "platform/engine/DataAsset.h"

namespace ZelvoEngine::Core {

template <class T> class GlobalConfigSerialized : public plat::DataAsset {
public:
    ~GlobalConfigSerialized() override {
        // Never leave the record pointing at freed memory.
        if (instance == this) {
            instance = nullptr;
        }
    }

    static T* Instance() { return instance; }

    void onFieldsRead() override {
        plat::DataAsset::onFieldsRead();
        instance = static_cast<T*>(this);
    }

protected:
    virtual void OnConfigAutoCreated() {}

    static inline T* instance = nullptr;
};

} // namespace ZelvoEngine::Core
