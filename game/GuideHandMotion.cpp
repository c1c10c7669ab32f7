/*
 * Drives the hand by elapsed time alone: every step advances shownFor_, and positionAt turns that
 * total into a place on the path, so no current leg is stored. The trail is fed the same clock, by
 * which it ages its marks.
 */
#include "game/GuideHandMotion.h"

#include "platform/engine/Transform.h"
#include "platform/engine/World.h"

#include <glm/geometric.hpp>

#include <cmath>

namespace Kyrron {

void GuideHandMotion::onActivated() {
    // Every hint starts the demonstration from the first point.
    shownFor_ = 0.0f;
    if (GuideTrail* line = trail.get()) {
        line->restart();
    }
    if (!path.empty()) {
        transform().setPosition2D(path.front());
    }
}

void GuideHandMotion::onStep() {
    const float round = roundSeconds();
    // Has to be worked out before shownFor_ advances, as it compares the round's number before and
    // after the step. With a round of 2 s, going from 1.99 to 2.01 s takes floor from 0 to 1.
    const bool startsOver = round > 0.0f && std::floor(shownFor_ / round) !=
                                                std::floor((shownFor_ + world().time().deltaTime) / round);
    shownFor_ += world().time().deltaTime;
    if (path.empty()) {
        return;
    }
    transform().setPosition2D(positionAt(shownFor_));
    if (GuideTrail* line = trail.get()) {
        if (startsOver) {
            line->restart();
        }
        line->add(transform().position2D() + tip, shownFor_);
    }
}

float GuideHandMotion::pathLength() const {
    float length = 0.0f;
    for (std::size_t i = 1; i < path.size(); ++i) {
        length += glm::distance(path[i - 1], path[i]);
    }
    return length;
}

float GuideHandMotion::roundSeconds() const {
    const float length = pathLength();
    return path.size() < 2 || length <= 0.0f || speed <= 0.0f ? 0.0f : length / speed + pause;
}

glm::vec2 GuideHandMotion::positionAt(float seconds) const {
    const float round = roundSeconds();
    if (round <= 0.0f) {
        return path.empty() ? glm::vec2(0.0f) : path.front();
    }
    const float length = pathLength();
    // The cut to length makes the rest: with length 5, speed 2.5 and pause 0.6, 2.3 s gives 5.75,
    // held at 5.
    float along = std::min(std::fmod(seconds, round) * speed, length);
    for (std::size_t i = 1; i < path.size(); ++i) {
        const float leg = glm::distance(path[i - 1], path[i]);
        // Skipping legs of no length avoids dividing by zero where a point is repeated.
        if (along <= leg && leg > 0.0f) {
            return path[i - 1] + (path[i] - path[i - 1]) * (along / leg);
        }
        along -= leg;
    }
    return path.back();
}

} // namespace Kyrron
