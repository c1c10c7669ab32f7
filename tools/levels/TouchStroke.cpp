/*
 * Holds a stroke's touches and applies the game's stroke rule to them. The constructor rounds them
 * once, and the sample count, the reach tests and the script all read that same list.
 */
#include "tools/levels/TouchStroke.h"

#include "game/LevelDefinition.h"
#include "game/StrokeRule.h"

#include <fmt/format.h>

#include <algorithm>
#include <cmath>

namespace Kyrron {

namespace {

glm::vec2 rounded(glm::vec2 p) {
    const float scale = std::pow(10.0f, static_cast<float>(TouchStroke::kDecimals));
    return {std::round(p.x * scale) / scale, std::round(p.y * scale) / scale};
}

} // namespace

TouchStroke::TouchStroke(const std::vector<glm::vec2>& touches) {
    touches_.reserve(touches.size() + 1);
    std::transform(touches.begin(), touches.end(), std::back_inserter(touches_), rounded);
    if (touches_.size() == 1) {
        touches_.push_back(touches_.front());
    }
}

int TouchStroke::storedSamples() const {
    int stored = 0;
    glm::vec2 last{0.0f};
    for (const glm::vec2& touch : touches_) {
        // Each touch is compared with the last one stored, not the one before it, so `last` moves
        // only when a sample is stored.
        if (StrokeRule::storesSample(touch, last, stored)) {
            ++stored;
            last = touch;
        }
    }
    return stored;
}

std::vector<bool> TouchStroke::reached(const LevelDefinition& level) const {
    std::vector<bool> out;
    out.reserve(level.points.size());
    for (const glm::vec2 target : level.points) {
        // Every touch counts here, including those that storedSamples leaves out.
        out.push_back(std::any_of(touches_.begin(), touches_.end(), [&](glm::vec2 touch) {
            return StrokeRule::reaches(touch, target, level.touchRadius);
        }));
    }
    return out;
}

bool TouchStroke::reachesAll(const LevelDefinition& level) const {
    const std::vector<bool> each = reached(level);
    return std::all_of(each.begin(), each.end(), [](bool r) { return r; });
}

bool TouchStroke::passes(const LevelDefinition& level) const {
    // The empty check is needed because a level without points would otherwise pass with no touch
    // at all.
    return !touches_.empty() && storedSamples() <= StrokeRule::kMaxJudgedSamples && reachesAll(level);
}

std::string TouchStroke::script() const {
    std::string out;
    for (std::size_t i = 0; i < touches_.size(); ++i) {
        // The constructor doubles a lone touch, so any stroke with touches has both a "down" and
        // an "up".
        const char* command = i == 0 ? "down" : i + 1 == touches_.size() ? "up" : "move";
        out +=
            fmt::format("{} {:.{}f} {:.{}f}\n", command, touches_[i].x, kDecimals, touches_[i].y, kDecimals);
    }
    return out;
}

} // namespace Kyrron
