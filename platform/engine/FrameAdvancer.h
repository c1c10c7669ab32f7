#pragma once
// A world service that advances every active T once per frame in FramePhase::Animate by the
// frame's scaled delta (T::advance). Components enter on activation and leave on deactivation
// (and so on destruction); one deactivated by another's advance within the same pass is not
// advanced again, and one activated during a pass first moves in the next frame
// (ListenerList's rule). T names this class its friend where advance is private.
#include "platform/engine/FrameHook.h"
#include "platform/engine/ListenerList.h"
#include "platform/engine/World.h"
#include "platform/engine/WorldService.h"

namespace plat {

template <class T> class FrameAdvancer : public OnDemandService {
public:
    explicit FrameAdvancer(World& world)
        : world_(world), hook_(world, FramePhase::Animate, [this] { live_.raise(world_.time().deltaTime); }) {
    }

    void add(T& item) {
        live_.add(HandlerKey(&item), [&item](float deltaTime) { item.advance(deltaTime); });
    }
    void remove(T& item) { live_.remove(HandlerKey(&item)); }
    std::size_t activeCount() const { return live_.size(); }

private:
    World& world_;
    ListenerList<float> live_;
    FrameHook hook_;
};

} // namespace plat
