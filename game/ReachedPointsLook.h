#pragma once
// Shows the player which target points the stroke under way has reached: a reached point's
// marker grows and takes the reached colour; when the stroke ends without passing the level the
// markers go back, and on a passed level they all stay reached. It only reads the level's
// controller, in the late step, after the frame's stroke work.
#include "platform/engine/Component.h"
#include "platform/render/Color.h"

namespace Kyrron {

class LevelManager;

class ReachedPointsLook : public plat::Clonable<ReachedPointsLook> {
public:
    plat::Ref<LevelManager> level;
    float radius = 0.14f;
    plat::Color color = plat::Color::white();
    float reachedRadius = 0.22f;
    plat::Color reachedColor = plat::Color::white();

    void visitRefs(plat::RefVisitor& v) override { v(level); }

protected:
    void onLateStep() override;
};

} // namespace Kyrron
