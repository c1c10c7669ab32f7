#pragma once
// What one float tween does, filled with designated initializers and handed to
// Tweens::play or TweenSequence::append:
//     tweens.play({.setter = ..., .from = 0.0f, .to = 360.0f, .duration = 0.5f, .target = disc});
// The start value is `from` when given, otherwise the getter's value when the tween begins
// (after its delay), so "fade from wherever the volume is now" needs no from.
#include "platform/engine/EngineObject.h"
#include "platform/engine/Ref.h"
#include "platform/tween/Ease.h"

#include <functional>
#include <optional>

namespace plat {

struct FloatTween {
    std::function<float()> getter{};
    std::function<void(float)> setter{};
    std::optional<float> from{};
    float to = 0.0f;
    float duration = 0.0f;
    Ease ease = Ease::OutQuad;
    // Seconds to wait before the tween begins (and takes its start value).
    float delay = 0.0f;
    // Runs on real time, ignoring the time scale. Inside a sequence the sequence's flag counts.
    bool unscaled = false;
    // When set, the tween ends without effect once this object or component is destroyed:
    // neither the setter nor onComplete runs again, so they may use the target directly.
    Ref<EngineObject> target{};
    std::function<void()> onComplete{};
};

} // namespace plat
