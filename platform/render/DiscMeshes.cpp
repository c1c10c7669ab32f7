/*
 * Chooses how many straight segments a round shape needs for its size on screen and hands out unit
 * circles cut that finely, each computed on first request and then kept.
 */
#include "platform/render/DiscMeshes.h"

#include <glm/gtc/constants.hpp>

#include <algorithm>
#include <cmath>

namespace plat {

namespace {

constexpr float kStrayPixels = 0.3f;
constexpr int kFewestSegments = 8;
constexpr int kMostSegments = 128;

} // namespace

int segmentsFor(float radiusPixels, float sweep) {
    // A radius of 100 pixels gives pi / acos(0.997), about 40.5, so 41 segments for a full turn
    // and 11 for a quarter. Tiny radii skip the formula, whose acos argument would leave its
    // range.
    const float fullTurn = radiusPixels > kStrayPixels * 2.0f
                               ? glm::pi<float>() / std::acos(1.0f - kStrayPixels / radiusPixels)
                               : static_cast<float>(kFewestSegments);
    const int whole = std::clamp(static_cast<int>(std::ceil(fullTurn)), kFewestSegments, kMostSegments);
    return std::max(
        1, static_cast<int>(std::ceil(static_cast<float>(whole) * std::abs(sweep) / glm::two_pi<float>())));
}

std::span<const glm::vec2> DiscMeshes::circle(int segments) {
    auto it = circles_.find(segments);
    if (it == circles_.end()) {
        std::vector<glm::vec2> directions;
        directions.reserve(static_cast<std::size_t>(segments));
        for (int k = 0; k < segments; ++k) {
            const float angle = glm::two_pi<float>() * static_cast<float>(k) / static_cast<float>(segments);
            directions.emplace_back(std::cos(angle), std::sin(angle));
        }
        it = circles_.emplace(segments, std::move(directions)).first;
    }
    return it->second;
}

} // namespace plat
