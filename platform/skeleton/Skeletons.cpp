#include "platform/skeleton/Skeletons.h"

#include "platform/engine/World.h"
#include "platform/skeleton/SkeletonAnimation.h"

#include <algorithm>

namespace plat {

Skeletons::Skeletons(World& world)
    : world_(world), hook_(world, FramePhase::Animate, [this] { advance(world_.time().deltaTime); }) {}

void Skeletons::add(SkeletonAnimation& skeleton) {
    live_.emplace_back(skeleton);
}

void Skeletons::remove(SkeletonAnimation& skeleton) {
    // Left as an empty slot and swept after the next pass, so a removal during a pass cannot
    // shift the entries still to come.
    for (Ref<SkeletonAnimation>& ref : live_) {
        if (ref.id() == skeleton.handleId()) {
            ref = nullptr;
        }
    }
}

void Skeletons::advance(double seconds) {
    const std::size_t count = live_.size();
    for (std::size_t i = 0; i < count; ++i) {
        if (SkeletonAnimation* skeleton = live_[i].get()) {
            skeleton->advance(seconds);
        }
    }
    std::erase_if(live_, [](const Ref<SkeletonAnimation>& ref) { return !ref; });
}

} // namespace plat
