#pragma once
// A shared list asset that records itself as the instance of T each time its fields have
// been read (the asset read last wins). T is the concrete asset class itself.
#include "framework/core/RecordedAsset.h"
#include "platform/vars/ListAsset.h"

namespace ZelvoEngine::Core {

template <class T, class T1> class SingletonCollection : public RecordedAsset<T, plat::ListAsset<T1>> {};

} // namespace ZelvoEngine::Core
