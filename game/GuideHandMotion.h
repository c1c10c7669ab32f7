#pragma once
// Moves the guiding hand along the stroke that passes the level while the hint shows it: from
// the first target point through the others in their order at `speed`, a rest of `pause`
// seconds at the end, then again from the start. `path` holds the hand's own positions (the
// points plus the offset at which the fingertip lies on the picture). With a trail, the
// fingertip leaves a fading line behind it, started afresh with every round.
#include "game/GuideTrail.h"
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
    plat::Ref<GuideTrail> trail;
    // From the hand's position to its fingertip.
    glm::vec2 tip{0.0f};

    // Where the hand is `seconds` after it was shown.
    glm::vec2 positionAt(float seconds) const;

    void visitRefs(plat::RefVisitor& v) override { v(trail); }

protected:
    void onActivated() override;
    void onStep() override;

private:
    float pathLength() const;
    // A walk along the path and the rest after it; 0 when the hand cannot walk.
    float roundSeconds() const;

    float shownFor_ = 0.0f;
};

} // namespace Kyrron
