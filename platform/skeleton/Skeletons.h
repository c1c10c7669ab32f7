#pragma once
// The world's skeleton runner (world.require<plat::Skeletons>()): advances every active
// SkeletonAnimation once per frame, by the frame's scaled delta.
#include "platform/engine/FrameAdvancer.h"

namespace plat {

class SkeletonAnimation;

class Skeletons : public FrameAdvancer<SkeletonAnimation> {
public:
    using FrameAdvancer::FrameAdvancer;
};

} // namespace plat
