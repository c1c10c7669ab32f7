/*
 * Computes the easing curves from a few power functions, deriving the "out" and "in-out" forms by
 * mirroring the "in" form.
 */
#include "platform/tween/Ease.h"

#include <glm/gtc/constants.hpp>

#include <cmath>

namespace plat {

namespace {

// Plays the "in" curve at half size, then its mirror image, meeting at 0.5: with quad, 0.25 gives
// 0.125 and 0.75 gives 0.875.
float inOut(float t, float (*in)(float)) {
    return t < 0.5f ? in(2.0f * t) / 2.0f : 1.0f - in(2.0f - 2.0f * t) / 2.0f;
}
float quad(float t) {
    return t * t;
}
float cubic(float t) {
    return t * t * t;
}

} // namespace

float applyEase(Ease ease, float t) {
    switch (ease) {
    case Ease::Linear:
        return t;
    case Ease::InQuad:
        return quad(t);
    case Ease::OutQuad:
        return 1.0f - quad(1.0f - t);
    case Ease::InOutQuad:
        return inOut(t, quad);
    case Ease::InCubic:
        return cubic(t);
    case Ease::OutCubic:
        return 1.0f - cubic(1.0f - t);
    case Ease::InOutCubic:
        return inOut(t, cubic);
    case Ease::InOutSine:
        return (1.0f - std::cos(t * glm::pi<float>())) / 2.0f;
    case Ease::OutBack: {
        // Overshoots by about 10 % before settling; the usual 1.70158 back amount.
        constexpr float back = 1.70158f;
        const float u = t - 1.0f;
        // At t = 0, u is -1 and the terms cancel: 1 - 2.70158 + 1.70158 = 0.
        return 1.0f + (back + 1.0f) * u * u * u + back * u * u;
    }
    }
    return t;
}

} // namespace plat
