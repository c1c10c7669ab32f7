#pragma once
// A point on an arc thrown from one point to another that rises `height` above the straight line
// at its middle. Level ends lift straight up; otherwise the lift is at right angles to the line
// (PerpendicularToChord) or to its ground projection (Vertical).
#include <glm/vec3.hpp>

class ParabolicArc {
public:
    enum class Lift { PerpendicularToChord, Vertical };

    static glm::vec3 point(const glm::vec3& start, const glm::vec3& end, float height, float t, Lift lift);
};
