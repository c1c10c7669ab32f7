#include "platform/ui/UiImage.h"

namespace plat {

void UiImage::draw(Canvas& canvas) const {
    const UiRect rect = screenRect();
    if (sprite) {
        canvas.drawSprite(*sprite, rect.center(), rect.size, 0.0f, color);
    } else {
        canvas.drawRect(rect.center(), rect.size, 0.0f, color);
    }
}

} // namespace plat
