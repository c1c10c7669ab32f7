/*
 * Splits a path into one touch a frame, either kept as a stroke or returned unrounded for further
 * changes.
 */
#include "tools/levels/SteadyStroke.h"

#include <glm/geometric.hpp>

#include <cmath>

namespace Kyrron {

SteadyStroke::SteadyStroke(const std::vector<glm::vec2>& path, float speed)
    : TouchStroke(along(path, speed)) {}

std::vector<glm::vec2> SteadyStroke::along(const std::vector<glm::vec2>& path, float speed) {
    std::vector<glm::vec2> touches;
    if (path.empty()) {
        return touches;
    }
    const float step = speed / kFrameRate;
    touches.push_back(path.front());
    for (std::size_t i = 1; i < path.size(); ++i) {
        const glm::vec2 from = path[i - 1], to = path[i];
        // Rounding up keeps steps within the limit: 0.25 units at a step of 0.1 takes three moves.
        // A repeated waypoint takes none and adds no touch.
        const int moves = static_cast<int>(std::ceil(glm::distance(from, to) / step));
        for (int m = 1; m <= moves; ++m) {
            touches.push_back(from + (to - from) * (static_cast<float>(m) / static_cast<float>(moves)));
        }
    }
    return touches;
}

} // namespace Kyrron
