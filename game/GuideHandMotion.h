#pragma once
// Moves the guiding hand along the stroke that passes the level while the hint shows it: from
// the first target point through the others in their order at `speed`, a rest of `pause`
// seconds at the end, then again from the start. `path` holds the hand's own positions (the
// points plus the offset at which the fingertip lies on the picture).
#include "platform/engine/Component.h"

#include <glm/vec2.hpp>

#include <vector>

namespace Kyrron {

class GuideHandMotion : public plat::Clonable<GuideHandMotion> {
public:
    std::vector<glm::vec2> path;
    // World units per second.
    float speed = 2.5f;
    float pause = 0.6f;

    // Where the hand is `seconds` after it was shown.
    glm::vec2 positionAt(float seconds) const;

protected:
    void onActivated() override;
    void onStep() override;

private:
    float pathLength() const;

    float shownFor_ = 0.0f;
};

} // namespace Kyrron
