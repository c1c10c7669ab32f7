#pragma once
// The world's skeleton runner (world.require<plat::Skeletons>()): advances every active
// SkeletonAnimation once per frame in FramePhase::Animate, by the frame's scaled delta.
// Components enter on activation and leave on deactivation (and so on destruction).
#include "platform/engine/FrameHook.h"
#include "platform/engine/Ref.h"
#include "platform/engine/WorldService.h"

#include <vector>

namespace plat {

class SkeletonAnimation;
class World;

class Skeletons : public OnDemandService {
public:
    explicit Skeletons(World& world);

    void add(SkeletonAnimation& skeleton);
    void remove(SkeletonAnimation& skeleton);

private:
    void advance(double seconds);

    World& world_;
    std::vector<Ref<SkeletonAnimation>> live_;
    FrameHook hook_;
};

} // namespace plat
