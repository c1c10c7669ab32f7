#pragma once
// The one runner of stored animations: advances every pushed animation once a frame and drops
// the ones that have arrived at the end they were heading for. It holds the animations
// themselves, not copies, so an animation must outlive its run (animations of tween assets live
// as long as the asset store).
#include "framework/core/PersistentSingleton.h"
#include "framework/tween/AnimationInfo.h"

#include <vector>

namespace ZelvoEngine::Tween {

class TweenBehavior : public plat::Clonable<TweenBehavior, Core::PersistentSingleton<TweenBehavior>> {
public:
    std::vector<AnimationInfo*> runningAnimations;

    // Sets the direction, starts the animation on `root` and appends it. An animation pushed while
    // it runs is listed (and advanced) twice.
    void pushAnimation(AnimationInfo& tween, plat::SceneObject& root, Direction direction);

protected:
    void onStep() override;
};

} // namespace ZelvoEngine::Tween
