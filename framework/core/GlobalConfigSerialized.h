#pragma once
// A configuration data asset that records itself as the instance of T each time its fields
// have been read (the asset read last wins). T is the concrete asset class itself.
#include "framework/core/RecordedAsset.h"
#include "platform/engine/DataAsset.h"

namespace ZelvoEngine::Core {

template <class T> class GlobalConfigSerialized : public RecordedAsset<T, plat::DataAsset> {
protected:
    virtual void OnConfigAutoCreated() {}
};

} // namespace ZelvoEngine::Core
