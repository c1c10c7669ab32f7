#pragma once
// What drawable components draw on. Coordinates are world units (the renderer maps them
// through the main camera); angles are degrees unless a name says radians.
#include "platform/render/Color.h"
#include "platform/render/StrokeMesh.h"

#include <glm/glm.hpp>

#include <span>
#include <string_view>

namespace plat {

class Sprite;

enum class TextAlign { Left, Center, Right };

class Canvas {
public:
    virtual ~Canvas() = default;

    // Round joins and ends, so a single point is a dot of the line's thickness.
    virtual void drawPolyline(std::span<const glm::vec2> points, float thickness, Color color) = 0;
    // The same line, for a caller that draws it again and again: `mesh` is kept by the caller
    // between draws, so a canvas that draws triangles rebuilds only what changed since the last.
    virtual void drawStroke(std::span<const glm::vec2> points, float thickness, Color color,
                            StrokeMesh& mesh) {
        static_cast<void>(mesh);
        drawPolyline(points, thickness, color);
    }
    // An arc from startRadians to endRadians (counter-clockwise from +x): a ring of the given
    // thickness centred on the radius, or the filled sector when thickness is 0. A sweep of a full
    // turn or more draws the whole circle.
    virtual void drawDisc(glm::vec2 center, float radius, float startRadians, float endRadians, Color color,
                          float thickness = 0.0f) = 0;
    virtual void drawRect(glm::vec2 center, glm::vec2 size, float angleDegrees, Color color) = 0;
    // A convex polygon through the corners, in either turning order.
    virtual void drawPolygon(std::span<const glm::vec2> corners, Color color) = 0;
    virtual void drawSprite(const Sprite& sprite, glm::vec2 center, glm::vec2 size, float angleDegrees,
                            Color tint) = 0;
    // `height` is the font size. The anchor is the middle of the line's height, at its left end,
    // centre or right end as `align` says.
    virtual void drawText(std::string_view text, glm::vec2 anchor, float height, Color color,
                          TextAlign align) = 0;
};

} // namespace plat
