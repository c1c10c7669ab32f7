#pragma once
// The rule every stroke is judged by: which touches the level stores as samples, which touch
// reaches a target point, and how many samples a passing stroke may have. LevelManager plays by
// it; the level tools that prove every level playable read it here, without a scene.
#include <glm/geometric.hpp>
#include <glm/vec2.hpp>

namespace Kyrron {

struct StrokeRule {
    static constexpr float kMinSampleDistance = 0.02f;
    static constexpr int kMaxJudgedSamples = 100;

    // Whether a touch at `touch` stores a sample after `stored` samples, the last one at `last`.
    static bool storesSample(glm::vec2 touch, glm::vec2 last, int stored) {
        return glm::distance(touch, last) > kMinSampleDistance || stored == 0;
    }
    // Whether a touch at `touch` reaches a target point at `target`.
    static bool reaches(glm::vec2 touch, glm::vec2 target, float touchRadius) {
        return glm::distance(touch, target) < touchRadius;
    }
};

} // namespace Kyrron
