#include "utilities/ParabolicArc.h"

#include <glm/geometric.hpp>

#include <cmath>

namespace {

// Ends straight above each other leave no side to lift towards; such an arc stays on its line
// rather than turning to NaN.
glm::vec3 normalizedOrZero(const glm::vec3& v) {
    constexpr float kShortest = 1e-5f;
    const float length = glm::length(v);
    return length > kShortest ? v / length : glm::vec3(0.0f);
}

} // namespace

glm::vec3 ParabolicArc::point(const glm::vec3& start, const glm::vec3& end, float height, float t,
                              Lift lift) {
    const float p = 2.0f * t - 1.0f;
    const float bump = (1.0f - p * p) * height;
    const glm::vec3 travel = end - start;
    glm::vec3 base = start + t * travel;
    if (std::abs(start.y - end.y) < 0.1f) {
        base.y += bump;
        return base;
    }
    const glm::vec3 level(travel.x, 0.0f, travel.z);
    const glm::vec3 right = glm::cross(travel, level);
    glm::vec3 up = glm::cross(right, lift == Lift::PerpendicularToChord ? travel : level);
    if (end.y > start.y) {
        up = -up;
    }
    return base + bump * normalizedOrZero(up);
}
