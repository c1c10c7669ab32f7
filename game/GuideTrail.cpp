#include "game/GuideTrail.h"

#include <glm/geometric.hpp>

#include <algorithm>
#include <array>

namespace Kyrron {

namespace {

// Closer marks add nothing the eye can see.
constexpr float kMinStep = 0.04f;
// The thickness at the line's old end, as a share of its thickness at the fingertip.
constexpr float kTailThickness = 0.2f;

} // namespace

void GuideTrail::add(glm::vec2 at, float seconds) {
    now_ = seconds;
    const auto faded = std::find_if(marks_.begin(), marks_.end(),
                                    [this](const Mark& mark) { return now_ - mark.seconds < life; });
    marks_.erase(marks_.begin(), faded);
    if (marks_.empty() || glm::distance(marks_.back().at, at) >= kMinStep) {
        marks_.push_back({at, seconds});
    } else {
        // Resting: the newest mark stays where the fingertip is, as fresh as it.
        marks_.back().seconds = seconds;
    }
}

void GuideTrail::restart() {
    marks_.clear();
}

float GuideTrail::strength(std::size_t index) const {
    return life > 0.0f ? std::clamp(1.0f - (now_ - marks_[index].seconds) / life, 0.0f, 1.0f) : 0.0f;
}

void GuideTrail::draw(plat::Canvas& canvas) const {
    for (std::size_t i = 1; i < marks_.size(); ++i) {
        const std::array<glm::vec2, 2> piece{marks_[i - 1].at, marks_[i].at};
        const float share = kTailThickness + (1.0f - kTailThickness) * strength(i - 1);
        canvas.drawPolyline(piece, thickness * share, color);
    }
}

} // namespace Kyrron
