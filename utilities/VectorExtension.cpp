/*
 * Stateless vector arithmetic, with angles taken in degrees and converted for the trigonometric
 * calls.
 */
#include "utilities/VectorExtension.h"

#include <glm/geometric.hpp>
#include <glm/trigonometric.hpp>

#include <cmath>

glm::vec3 VectorExtension::insert(const glm::vec3& v, const glm::vec2& w) {
    return {w.x, w.y, v.z};
}

glm::vec2 VectorExtension::Rotate(const glm::vec2& v, float degrees) {
    const float a = glm::radians(degrees);
    const float cos = std::cos(a);
    const float sin = std::sin(a);
    return {v.x * cos - v.y * sin, v.x * sin + v.y * cos};
}

Pos VectorExtension::ConvetPos(const glm::vec2& v) {
    return {static_cast<int>(v.x), static_cast<int>(v.y)};
}

float VectorExtension::Angle(const glm::vec2& v) {
    // x goes first to measure from +y towards +x. Left, (-1, 0), comes out as -90 and is lifted to
    // 270.
    const float degrees = glm::degrees(std::atan2(v.x, v.y));
    return v.x < 0.0f ? degrees + 360.0f : degrees;
}

glm::vec2 VectorExtension::Rotate2DAround(const glm::vec2&, const glm::vec2& pivot, float radius,
                                          float angle) {
    const float a = glm::radians(angle);
    // Sine belongs to x because the angle starts at +y: 90 degrees lands at pivot.x + radius.
    return {pivot.x + radius * std::sin(a), pivot.y + radius * std::cos(a)};
}

glm::vec3 VectorExtension::changeDestinationByDirection(const glm::vec3& v, const glm::vec3& to,
                                                        float distance) {
    // The distance is not clamped: from 0 towards 10 along x, 4 gives 4 and 15 overshoots to 15.
    return v + (to - v) * distance / glm::distance(v, to);
}
