#pragma once
// The arc lifted at right angles to its chord, and its length as the game measures it.
#include <glm/vec3.hpp>

class Vector2Ultis {
public:
    // A point on an arc from start to end (see ParabolicArc), t from 0 at start to 1 at end.
    static glm::vec3 SampleParabola(const glm::vec3& start, const glm::vec3& end, float height, float t);
    // The (x, y) length of the polyline through start and the arc at t = 0.01 ... 0.99: the last
    // hundredth of the arc is not measured.
    static float ParabolLength(const glm::vec3& start, const glm::vec3& end, float height);
};
