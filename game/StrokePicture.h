#pragma once
// The end-of-level panel's picture of what the player drew: the stroke that passed the level and
// its points, drawn in the frame of the level's own picture. Over a revealed figure it is framed
// as the figure is, so the stroke lies on it; a level without one gets a ground of its own. A
// level passed without a stroke (skipped) leaves the level's picture as it is.
#include "platform/render/ScreenRenderable.h"
#include "platform/ui/UiElement.h"

namespace Kyrron {

struct PassedStroke;

class StrokePicture : public plat::Clonable<StrokePicture, plat::ScreenRenderable> {
public:
    struct Wiring {
        const PassedStroke& picture;
    };
    explicit StrokePicture(const Wiring& wiring) : picture(wiring.picture) {}

    const PassedStroke& picture;
    // The rect it draws in.
    plat::Ref<plat::UiElement> frame;

    void draw(plat::Canvas& canvas) const override;
    void visitRefs(plat::RefVisitor& v) override { v(frame); }
};

} // namespace Kyrron
