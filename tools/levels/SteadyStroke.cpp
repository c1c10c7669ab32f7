/*
 * Turns a path into one touch a frame on construction, then answers each question from that list.
 * The sample count, the reach test and the script therefore all speak of the same rounded touches.
 */
#include "tools/levels/SteadyStroke.h"

#include "game/LevelManager.h"
#include "tools/levels/LevelSolver.h"

#include <fmt/format.h>
#include <glm/geometric.hpp>

#include <algorithm>
#include <cmath>

namespace Kyrron {

namespace {

glm::vec2 rounded(glm::vec2 p) {
    const float scale = std::pow(10.0f, static_cast<float>(SteadyStroke::kDecimals));
    return {std::round(p.x * scale) / scale, std::round(p.y * scale) / scale};
}

} // namespace

// The speed must be above 0, as it sets the step that divides each segment. An empty path leaves
// no touches, and such a stroke never passes.
SteadyStroke::SteadyStroke(const std::vector<glm::vec2>& path, float speed) {
    if (path.empty()) {
        return;
    }
    const float step = speed / kFrameRate;
    touches_.push_back(rounded(path.front()));
    for (std::size_t i = 1; i < path.size(); ++i) {
        const glm::vec2 from = path[i - 1], to = path[i];
        // Rounding up keeps steps within the limit: at speed 6 the step is 0.1, so a segment of
        // 0.25 takes 3 moves of about 0.083. Coinciding waypoints take none.
        const int moves = static_cast<int>(std::ceil(glm::distance(from, to) / step));
        for (int m = 1; m <= moves; ++m) {
            touches_.push_back(
                rounded(from + (to - from) * (static_cast<float>(m) / static_cast<float>(moves))));
        }
    }
    // A tap still lifts in a frame of its own.
    if (touches_.size() == 1) {
        touches_.push_back(touches_.front());
    }
}

int SteadyStroke::storedSamples() const {
    int stored = 0;
    glm::vec2 last{0.0f};
    for (const glm::vec2& touch : touches_) {
        if (LevelManager::storesSample(touch, last, stored)) {
            ++stored;
            // Moves on only when a touch is stored, so each touch is put to the rule against the
            // latest stored one.
            last = touch;
        }
    }
    return stored;
}

bool SteadyStroke::reachesAll(const LevelTargets& level) const {
    return std::all_of(level.points.begin(), level.points.end(), [&](glm::vec2 target) {
        return std::any_of(touches_.begin(), touches_.end(), [&](glm::vec2 touch) {
            return LevelManager::reaches(touch, target, level.touchRadius);
        });
    });
}

bool SteadyStroke::passes(const LevelTargets& level) const {
    return !touches_.empty() && storedSamples() <= LevelManager::kMaxJudgedSamples && reachesAll(level);
}

std::string SteadyStroke::script() const {
    std::string out;
    for (std::size_t i = 0; i < touches_.size(); ++i) {
        // The constructor's minimum of two touches ensures that a "down" is followed by an "up",
        // even for a tap.
        const char* command = i == 0 ? "down" : i + 1 == touches_.size() ? "up" : "move";
        out +=
            fmt::format("{} {:.{}f} {:.{}f}\n", command, touches_[i].x, kDecimals, touches_[i].y, kDecimals);
    }
    return out;
}

} // namespace Kyrron
