#pragma once
// Scalar helpers that extrapolate instead of clamping, a clamp with its bounds in (max, min)
// order, interval tests and the vertically lifted arc.
#include <glm/vec3.hpp>

#include <concepts>
#include <vector>

class MathExtends {
public:
    // a + (b - a) * t for any t, also outside [0, 1].
    static float LerpWithOutClamp(float a, float b, float t);
    // (t - a) / |a - b|, or 1 when a equals b. The divisor is a distance, so for b < a the result
    // keeps the sign of t - a instead of running from 0 at a to 1 at b.
    static float InverseLerpWithOutClamp(float a, float b, float t);
    // min below min, value up to max, max above; note the (value, max, min) order.
    template <std::totally_ordered T> static T Clamp(const T& value, const T& max, const T& min) {
        if (value < min) {
            return min;
        }
        return value <= max ? value : max;
    }
    // end1 and end2, in that order, where they lie in the closed interval between start1 and start2.
    static std::vector<float> intersectLine(float start1, float start2, float end1, float end2);
    // A point on an arc from start to end lifted at right angles to the ground (see ParabolicArc).
    static glm::vec3 paraboldDraw(const glm::vec3& start, const glm::vec3& end, float height, float t);
};
