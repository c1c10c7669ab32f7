/*
 * Samples an arc through ParabolicArc and sums short straight pieces to measure it.
 */
#include "utilities/Vector2Ultis.h"

#include "utilities/ParabolicArc.h"

#include <glm/geometric.hpp>
#include <glm/vec2.hpp>

glm::vec3 Vector2Ultis::SampleParabola(const glm::vec3& start, const glm::vec3& end, float height, float t) {
    return ParabolicArc::point(start, end, height, t, ParabolicArc::Lift::PerpendicularToChord);
}

float Vector2Ultis::ParabolLength(const glm::vec3& start, const glm::vec3& end, float height) {
    constexpr int kSteps = 100;
    float length = 0.0f;
    glm::vec3 previous = start;
    for (int step = 1; step < kSteps; ++step) {
        const glm::vec3 next = SampleParabola(start, end, height, static_cast<float>(step) / kSteps);
        // Dropping z leaves depth out of the length. A flat arc from (0, 0, 0) to (10, 0, 0) with
        // height 0 measures about 9.9.
        length += glm::distance(glm::vec2(previous), glm::vec2(next));
        previous = next;
    }
    return length;
}
