#pragma once
// A list of steps (tweens, waits, callbacks) that Tweens::play runs one after another, each
// step starting in the same frame the previous one ends, with the time left over.
#include "platform/engine/EngineObject.h"
#include "platform/engine/Ref.h"
#include "platform/tween/FloatTween.h"

#include <functional>
#include <vector>

namespace plat {

class TweenSequence {
public:
    enum class StepKind { Wait, Tween, Callback };

    struct Step {
        StepKind kind = StepKind::Wait;
        double duration = 0.0;
        FloatTween tween{};
        std::function<void()> callback{};
        // The step's own target (the appended tween's); the sequence ends without effect
        // when it is destroyed, like when the sequence's target is.
        Ref<EngineObject> target{};
    };

    // The tween's delay becomes a wait before it and its onComplete a callback after it.
    TweenSequence& append(FloatTween tween);
    TweenSequence& appendInterval(float seconds);
    TweenSequence& appendCallback(std::function<void()> callback);

    const std::vector<Step>& steps() const { return steps_; }
    std::vector<Step>& steps() { return steps_; }

    // When set, the whole sequence ends without effect once the target is destroyed.
    Ref<EngineObject> target;
    bool unscaled = false;
    std::function<void()> onComplete;

private:
    std::vector<Step> steps_;
};

} // namespace plat
