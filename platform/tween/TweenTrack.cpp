/*
 * Turns a timeline position into an eased mix of the end values and writes it to the chosen
 * channel, keeping no state between calls.
 */
#include "platform/tween/TweenTrack.h"

#include <glm/common.hpp>

#include <algorithm>

namespace plat {

void TweenTrack::sample(SceneObject& object, float seconds) const {
    // Without a positive duration the track jumps at its start instead of dividing; start 1,
    // duration 2 gives 0.5 at 2 s.
    const float linear = duration > 0.0f ? std::clamp((seconds - start) / duration, 0.0f, 1.0f)
                                         : (seconds >= start ? 1.0f : 0.0f);
    const glm::vec3 value = glm::mix(from, to, applyEase(ease, linear));
    switch (channel) {
    case Channel::LocalPosition:
        object.transform().setLocalPosition(value);
        break;
    case Channel::LocalScale:
        object.transform().setLocalScale(value);
        break;
    case Channel::Value:
        if (apply) {
            apply(object, value.x);
        }
        break;
    }
}

} // namespace plat
