#include "game/StrokePicture.h"

#include "game/PassedStroke.h"

#include <glm/gtc/constants.hpp>

#include <algorithm>
#include <limits>

namespace Kyrron {

namespace {

// As the level pictures are drawn (tools/make_levels.py): a dark ground, the drawing over 72% of
// the frame across its wider side, a line 6 and dots 7 of 128 pixels, the dots gold.
constexpr plat::Color kGround{32.0f / 255.0f, 34.0f / 255.0f, 48.0f / 255.0f, 1.0f};
constexpr plat::Color kDot{1.0f, 201.0f / 255.0f, 60.0f / 255.0f, 1.0f};
constexpr float kFill = 0.72f;
constexpr float kLine = 6.0f / 128.0f;
constexpr float kDotRadius = 7.0f / 128.0f;
// A picture never zooms in on less than a world unit.
constexpr float kLeastSpan = 1.0f;

struct Bounds {
    glm::vec2 min{0.0f};
    glm::vec2 max{0.0f};
};

Bounds boundsOf(const PassedStroke& picture) {
    Bounds bounds{glm::vec2(std::numeric_limits<float>::max()),
                  glm::vec2(std::numeric_limits<float>::lowest())};
    for (const auto* list : {&picture.points, &picture.stroke}) {
        for (const glm::vec2 p : *list) {
            bounds.min = glm::min(bounds.min, p);
            bounds.max = glm::max(bounds.max, p);
        }
    }
    return bounds;
}

} // namespace

glm::vec2 StrokePicture::place(glm::vec2 world, const plat::UiRect& rect) const {
    const Bounds bounds = boundsOf(picture);
    const glm::vec2 span = bounds.max - bounds.min;
    const float scale = std::min(rect.size.x, rect.size.y) * kFill / std::max({span.x, span.y, kLeastSpan});
    const glm::vec2 offset = (world - (bounds.min + bounds.max) * 0.5f) * scale;
    return rect.center() + glm::vec2(offset.x, -offset.y);
}

void StrokePicture::draw(plat::Canvas& canvas) const {
    const plat::UiElement* area = frame.get();
    if (area == nullptr || picture.stroke.empty()) {
        return;
    }
    const plat::UiRect rect = area->screenRect();
    const float side = std::min(rect.size.x, rect.size.y);
    canvas.drawRect(rect.center(), rect.size, 0.0f, kGround);
    std::vector<glm::vec2> line;
    for (const glm::vec2 p : picture.stroke) {
        line.push_back(place(p, rect));
    }
    canvas.drawPolyline(line, side * kLine, picture.color);
    for (const glm::vec2 p : picture.points) {
        canvas.drawDisc(place(p, rect), side * kDotRadius, 0.0f, glm::two_pi<float>(), kDot);
    }
}

} // namespace Kyrron
