/*
 * Draws the text from a point at mid-height of the element's rect, on the side or centre that
 * `align` picks.
 */
#include "platform/ui/UiText.h"

namespace plat {

void UiText::draw(Canvas& canvas) const {
    const UiRect rect = screenRect();
    glm::vec2 anchorPoint = rect.center();
    if (align == TextAlign::Left) {
        anchorPoint.x = rect.min.x;
    } else if (align == TextAlign::Right) {
        anchorPoint.x = rect.max().x;
    }
    canvas.drawText(text, anchorPoint, fontSize, color, align);
}

} // namespace plat
