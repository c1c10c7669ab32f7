#include "platform/ui/UiImage.h"

#include <algorithm>
#include <array>

namespace plat {

namespace {

// Where the three parts of one axis begin and end: in the sprite (whole pixels) and on the screen.
struct AxisCuts {
    std::array<int, 4> source;
    std::array<float, 4> target;
};

AxisCuts cutAxis(int sourceStart, int sourceLength, float targetStart, float targetLength, int border) {
    const int edge = std::min(border, sourceLength / 2);
    const float drawn = std::min(static_cast<float>(edge), targetLength * 0.5f);
    return {{sourceStart, sourceStart + edge, sourceStart + sourceLength - edge, sourceStart + sourceLength},
            {targetStart, targetStart + drawn, targetStart + targetLength - drawn, targetStart + targetLength}};
}

} // namespace

void UiImage::draw(Canvas& canvas) const {
    const UiRect rect = screenRect();
    if (!sprite) {
        canvas.drawRect(rect.center(), rect.size, 0.0f, color);
    } else if (border > 0) {
        drawSliced(canvas, rect);
    } else {
        canvas.drawSprite(*sprite, rect.center(), rect.size, 0.0f, color);
    }
}

void UiImage::drawSliced(Canvas& canvas, const UiRect& rect) const {
    const SpriteRect& whole = sprite->rect();
    const AxisCuts x = cutAxis(whole.x, whole.width, rect.min.x, rect.size.x, border);
    const AxisCuts y = cutAxis(whole.y, whole.height, rect.min.y, rect.size.y, border);
    for (std::size_t row = 0; row < 3; ++row) {
        for (std::size_t column = 0; column < 3; ++column) {
            const SpriteRect part{x.source[column], y.source[row], x.source[column + 1] - x.source[column],
                                  y.source[row + 1] - y.source[row]};
            const glm::vec2 size{x.target[column + 1] - x.target[column], y.target[row + 1] - y.target[row]};
            if (part.width <= 0 || part.height <= 0 || size.x <= 0.0f || size.y <= 0.0f) {
                continue;
            }
            const glm::vec2 center{x.target[column] + size.x * 0.5f, y.target[row] + size.y * 0.5f};
            canvas.drawSprite(Sprite(sprite->texture(), part), center, size, 0.0f, color);
        }
    }
}

} // namespace plat
