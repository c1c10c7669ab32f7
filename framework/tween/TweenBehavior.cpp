#include "framework/tween/TweenBehavior.h"

namespace ZelvoEngine::Tween {

namespace {

// Ping-pong turns on arrival, so it never stays at the end it was heading for.
bool arrivedWhereHeading(const AnimationInfo& tween) {
    return (tween._state == 1 && tween.direction == Direction::Forward) ||
           (tween._state == -1 && tween.direction == Direction::Back);
}

} // namespace

void TweenBehavior::pushAnimation(AnimationInfo& tween, plat::SceneObject& root, Direction direction) {
    tween.direction = direction;
    tween.OnStart(root);
    runningAnimations.push_back(&tween);
}

void TweenBehavior::onStep() {
    // From the last to the first of the entries listed at the start: animations that an arrival
    // handler pushes are appended behind them and first advance in the next frame.
    for (std::size_t i = runningAnimations.size(); i-- > 0;) {
        AnimationInfo& tween = *runningAnimations[i];
        tween.OnUpdate(world().time());
        if (arrivedWhereHeading(tween)) {
            runningAnimations.erase(runningAnimations.begin() + static_cast<std::ptrdiff_t>(i));
        }
    }
}

} // namespace ZelvoEngine::Tween
