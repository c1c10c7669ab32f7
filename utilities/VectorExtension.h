#pragma once
// 2D and 3D vector helpers. A compass angle is measured in degrees from +y towards +x
// (0 up, 90 right, 180 down, 270 left).
#include "utilities/Pos.h"

#include <glm/vec2.hpp>
#include <glm/vec3.hpp>

class VectorExtension {
public:
    // (w.x, w.y, v.z).
    static glm::vec3 insert(const glm::vec3& v, const glm::vec2& w);
    // Counter-clockwise by `degrees`.
    static glm::vec2 Rotate(const glm::vec2& v, float degrees);
    // Both coordinates truncated towards zero; they must fit an int.
    static Pos ConvetPos(const glm::vec2& v);
    // The compass angle of v, in [0, 360).
    static float Angle(const glm::vec2& v);
    // The point `radius` from `pivot` at compass angle `angle`; the first argument is not used.
    static glm::vec2 Rotate2DAround(const glm::vec2& v, const glm::vec2& pivot, float radius, float angle);
    // The point `distance` from v on the way to `to`; v and `to` must differ.
    static glm::vec3 changeDestinationByDirection(const glm::vec3& v, const glm::vec3& to, float distance);
};
