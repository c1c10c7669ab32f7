#pragma once
// A rectangle of the screen-space UI: what the pointer raycast hits and what images, texts and
// buttons are laid out in. The rect hangs from the nearest ancestor element's rect, or from the
// whole design screen: `anchor` picks a point of that rect (0,0 top-left, 1,1 bottom-right) and
// `position` offsets the element's centre from it, in design pixels with y down. The object's
// transform is not used. A bare element draws nothing (an invisible blocker).
#include "platform/render/ScreenRenderable.h"
#include "platform/ui/UiRect.h"

namespace plat {

class UiElement : public Clonable<UiElement, ScreenRenderable> {
public:
    glm::vec2 anchor{0.5f, 0.5f};
    glm::vec2 position{0.0f};
    glm::vec2 size{100.0f, 100.0f};
    // Whether the pointer raycast can hit it.
    bool raycastTarget = true;
    // A raycast target that, while active, is hit everywhere on the screen, not only in its rect:
    // what is drawn under it (a lower sortingOrder) gets no touch and no click.
    bool modal = false;

    UiRect screenRect() const;
    // A modal raycast target: hit wherever the pointer is, so nothing under it can be reached.
    bool takesEveryTouch() const { return raycastTarget && modal; }
    // Whether the pointer raycast hits it at this point.
    bool takesPointerAt(glm::vec2 screenPoint) const;
    void draw(Canvas&) const override {}

protected:
    // Active elements are listed with the event system, so a raycast never walks the scene.
    void onActivated() override;
    void onDeactivated() override;
};

} // namespace plat
