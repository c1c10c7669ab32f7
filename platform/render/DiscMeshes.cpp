#include "platform/render/DiscMeshes.h"

#include <glm/gtc/constants.hpp>

#include <cmath>

namespace plat {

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
