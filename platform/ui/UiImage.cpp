#include "platform/ui/UiImage.h"

#include <algorithm>
#include <array>

namespace plat {

namespace {

// Design pixels; more than one window pixel at the smallest window scale in use.
constexpr float kSeamOverlap = 2.0f;

// Where the three parts of one axis begin and end: in the sprite (whole pixels) and on the screen.
struct AxisCuts {
    std::array<int, 4> source;
    std::array<float, 4> target;
};

AxisCuts cutAxis(int sourceStart, int sourceLength, float targetStart, float targetLength, int border) {
    const int edge = std::min(border, sourceLength / 2);
    const float drawn = std::min(static_cast<float>(edge), targetLength * 0.5f);
    return {
        {sourceStart, sourceStart + edge, sourceStart + sourceLength - edge, sourceStart + sourceLength},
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
    // The middle first, then the edges, then the corners: each covers what the ones before it
    // reach under it.
    constexpr std::array<std::array<std::size_t, 2>, 9> kOrder{
        {{1, 1}, {0, 1}, {1, 0}, {1, 2}, {2, 1}, {0, 0}, {0, 2}, {2, 0}, {2, 2}}};
    for (const auto& [row, column] : kOrder) {
        const SpriteRect part{x.source[column], y.source[row], x.source[column + 1] - x.source[column],
                              y.source[row + 1] - y.source[row]};
        const glm::vec2 size{x.target[column + 1] - x.target[column], y.target[row + 1] - y.target[row]};
        if (part.width <= 0 || part.height <= 0 || size.x <= 0.0f || size.y <= 0.0f) {
            continue;
        }
        const glm::vec2 center{x.target[column] + size.x * 0.5f, y.target[row] + size.y * 0.5f};
        // The middle parts reach a little under their neighbours: drawn scaled (a window of
        // another size), the parts' edges are rounded to pixels apart and would leave seams.
        const glm::vec2 overlap{column == 1 ? 2.0f * kSeamOverlap : 0.0f,
                                row == 1 ? 2.0f * kSeamOverlap : 0.0f};
        canvas.drawSprite(Sprite(sprite->texture(), part), center, size + overlap, 0.0f, color);
    }
}

} // namespace plat
