#include "game/ReachedPointsLook.h"

#include "game/LevelManager.h"
#include "platform/engine/SceneObject.h"
#include "platform/engine/World.h"
#include "platform/shapes/Disc.h"
#include "platform/shapes/Polyline.h"
#include "platform/tween/Ease.h"

#include <glm/gtc/constants.hpp>

#include <algorithm>
#include <cmath>

namespace Kyrron {

namespace {

// The capture list outlives its stroke (it is cleared by the next finger-down), so a point counts
// as reached only while the line of a stroke is shown, or for good once the level is passed.
bool strokeUnderWay(const LevelManager& controller) {
    const plat::Polyline* line = controller.path.get();
    return line != nullptr && line->object().activeSelf();
}

bool holds(const std::vector<plat::Ref<plat::SceneObject>>& captured,
           const plat::Ref<plat::SceneObject>& point) {
    return std::find(captured.begin(), captured.end(), point) != captured.end();
}

} // namespace

// Time runs on from 0 while it is below `until`, and stops being counted (negative) after.
float ReachedPointsLook::advanced(float since, float seconds, float until) {
    if (since < 0.0f) {
        return since;
    }
    const float next = since + seconds;
    return next < until ? next : -1.0f;
}

void ReachedPointsLook::onLateStep() {
    const LevelManager* controller = level.get();
    if (controller == nullptr) {
        return;
    }
    const float seconds = world().time().deltaTime;
    age_ += seconds;
    const bool missed = controller->missedStrokes != missesSeen_;
    missesSeen_ = controller->missedStrokes;
    const bool showCaptures = controller->IsEndGame || strokeUnderWay(*controller);
    const auto& captured = controller->pointContainInPath;
    const std::size_t count = controller->points.size();
    times_.resize(count);
    for (std::size_t i = 0; i < count; ++i) {
        const auto& point = controller->points[i];
        PointTimes& times = times_[i];
        const bool isCaptured = holds(captured, point);
        const bool reached = showCaptures && isCaptured;
        // A reached point keeps its time past the pop: it stays at the reached size.
        times.reached = reached ? (times.reached < 0.0f ? 0.0f : times.reached + seconds) : -1.0f;
        times.warned = missed && !isCaptured ? 0.0f : advanced(times.warned, seconds, kWarningSeconds);
        plat::SceneObject* target = point.get();
        if (plat::Disc* marker = target != nullptr ? target->getComponent<plat::Disc>() : nullptr) {
            shape(i, count, times, marker->radius, marker->color);
        }
    }
}

void ReachedPointsLook::shape(std::size_t index, std::size_t count, const PointTimes& times, float& outRadius,
                              plat::Color& outColor) const {
    const float stagger =
        std::min(kAppearStagger, kAppearAtMost / static_cast<float>(std::max<std::size_t>(count, 1)));
    const float appearing =
        std::clamp((age_ - stagger * static_cast<float>(index)) / kAppearSeconds, 0.0f, 1.0f);
    const float appeared = popIn ? plat::applyEase(plat::Ease::OutBack, appearing) : 1.0f;
    if (times.reached >= 0.0f) {
        const float popping = std::min(times.reached / kPopSeconds, 1.0f);
        const float grown = radius + (reachedRadius - radius) * plat::applyEase(plat::Ease::OutQuad, popping);
        outRadius = appeared * grown * (1.0f + kPopBump * std::sin(glm::pi<float>() * popping));
        outColor = plat::mix(color, reachedColor, std::min(popping * 2.0f, 1.0f));
        return;
    }
    // Neighbours breathe a little out of step, so the field does not pulse as one.
    const float phase = glm::two_pi<float>() * age_ / kBreathSeconds + 0.7f * static_cast<float>(index);
    float scale = 1.0f + kBreathDepth * std::sin(phase);
    outColor = color;
    if (times.warned >= 0.0f) {
        // Two pulses over the warning's time.
        const float pulse = std::sin(glm::two_pi<float>() * times.warned / kWarningSeconds);
        const float strength = pulse * pulse;
        scale += 0.25f * strength;
        outColor = plat::mix(color, warningColor, strength);
    }
    outRadius = appeared * radius * scale;
}

} // namespace Kyrron
