#pragma once
// The end-of-level panel's picture of what the player drew: the stroke that passed the level and
// its points, scaled to fit the frame of the level's own picture and drawn over it in its place.
// A level passed without a stroke (skipped) leaves the level's picture as it is.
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
