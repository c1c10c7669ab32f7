#pragma once
// A stroke's line does not vanish when the stroke ends: a copy of it fades out. The controller
// hides its line at finger-up, whether the stroke passed, missed or ended over a control; this
// sees that in the late step and leaves the controller's line, and so the judging, alone.
#include "platform/engine/Component.h"
#include "platform/render/Color.h"

#include <glm/vec2.hpp>

#include <vector>

namespace plat {
class Polyline;
}

namespace Kyrron {

class StrokeFade : public plat::Clonable<StrokeFade> {
public:
    static constexpr float kSeconds = 0.33f;

    // The controller's line, and the copy that fades, hidden while no stroke fades.
    plat::Ref<plat::Polyline> line;
    plat::Ref<plat::Polyline> fading;

    void visitRefs(plat::RefVisitor& v) override;

protected:
    void onLateStep() override;

private:
    void start(const plat::Polyline& shown, plat::Polyline& copy);

    bool lineWasShown_ = false;
    // Seconds the copy has faded, negative while none does.
    float age_ = -1.0f;
    plat::Color color_;
    std::vector<glm::vec2> points_;
};

} // namespace Kyrron
