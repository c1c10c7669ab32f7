#pragma once
// A tween track kept as data (a tween asset holds a list of them) instead of on the object it
// moves. Bound to a root object at run time, it finds its target by a path of child names below
// that root and poses it by the normalised time 0..1 of the animation that holds it, over its own
// stretch [start, end] of that time and with its own easing:
//     {"channel": "localPosition", "target": "Ball", "to": [1, 0], "start": 0.5, "ease": "linear"}
#include "platform/engine/FieldReader.h"
#include "platform/engine/Ref.h"
#include "platform/engine/SceneObject.h"
#include "platform/tween/Ease.h"

#include <glm/vec3.hpp>

#include <optional>
#include <string>

namespace plat {

class StoredTrack {
public:
    enum class Channel { LocalPosition, LocalScale };

    bool enabled = true;
    Channel channel = Channel::LocalPosition;
    // Child names from the root, separated by '/'; empty means the root itself.
    std::string target;
    // None: the value the target holds at the first sample after a reset.
    std::optional<glm::vec3> from;
    glm::vec3 to{0.0f};
    float start = 0.0f;
    float end = 1.0f;
    Ease ease = Ease::OutQuad;

    // Finds the target below `root`; a path that names no object leaves the track without one,
    // and sampling it then does nothing.
    void bind(SceneObject& root);
    // Forgets the start value taken from the target, so the next run starts where it stands.
    void reset() { startValue_.reset(); }
    void sample(float normalizedTime);

    // Throws a ContentError naming the file and the entry.
    static StoredTrack read(const FieldReader& fields);

private:
    glm::vec3 current(SceneObject& object) const;
    void write(SceneObject& object, const glm::vec3& value) const;

    Ref<SceneObject> bound_;
    std::optional<glm::vec3> startValue_;
};

} // namespace plat
