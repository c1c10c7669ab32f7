#pragma once
// One track of a TrackPlayer: moves one value of a scene object between two values over its
// stretch of the player's timeline, with an easing curve. Before its start it holds `from`,
// after its end `to`, so sampling any time gives the pose of that moment.
#include "platform/engine/Ref.h"
#include "platform/engine/SceneObject.h"
#include "platform/tween/Ease.h"

#include <glm/vec3.hpp>

#include <functional>

namespace plat {

struct TweenTrack {
    enum class Channel { LocalPosition, LocalScale, Value };

    Channel channel = Channel::Value;
    // The object the track moves; empty means the player's own object.
    Ref<SceneObject> target{};
    glm::vec3 from{0.0f};
    glm::vec3 to{0.0f};
    // The track's stretch of the timeline, in seconds.
    float start = 0.0f;
    float duration = 0.0f;
    Ease ease = Ease::OutQuad;
    // For Value tracks (an alpha, a fill amount): gets the target and the value between from.x
    // and to.x. It is handed the object instead of capturing one, so a cloned player moves the
    // clone's objects.
    std::function<void(SceneObject&, float)> apply{};

    float end() const { return start + duration; }
    // Sets the track's value at `seconds` of the timeline on `object`.
    void sample(SceneObject& object, float seconds) const;
};

} // namespace plat
