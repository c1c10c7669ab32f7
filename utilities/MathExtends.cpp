/*
 * Computes unclamped interpolation and interval tests directly, and hands the arc to ParabolicArc
 * with a vertical lift.
 */
#include "utilities/MathExtends.h"

#include "utilities/ParabolicArc.h"

#include <cmath>

float MathExtends::LerpWithOutClamp(float a, float b, float t) {
    return a + (b - a) * t;
}

float MathExtends::InverseLerpWithOutClamp(float a, float b, float t) {
    return a != b ? (t - a) / std::abs(a - b) : 1.0f;
}

std::vector<float> MathExtends::intersectLine(float start1, float start2, float end1, float end2) {
    std::vector<float> inside;
    for (const float e : {end1, end2}) {
        // The differences have opposite signs inside the interval, whichever start is larger: for
        // 5 and 1, e = 3 gives -4 and is kept.
        if ((start1 - e) * (start2 - e) <= 0.0f) {
            inside.push_back(e);
        }
    }
    return inside;
}

glm::vec3 MathExtends::paraboldDraw(const glm::vec3& start, const glm::vec3& end, float height, float t) {
    return ParabolicArc::point(start, end, height, t, ParabolicArc::Lift::Vertical);
}
