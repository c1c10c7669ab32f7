#include "tools/levels/DiscPath.h"

#include <glm/geometric.hpp>

#include <algorithm>

namespace Kyrron {

namespace {

// A sweep that shortens the path by less than this has settled.
constexpr float kSettled = 1e-5f;
constexpr int kRimSteps = 12;
constexpr float kTiny = 1e-12f;
// A rim step shorter than the square root of this has found its place.
constexpr float kRimSettled = 1e-10f;

glm::vec2 closestOnSegment(glm::vec2 a, glm::vec2 b, glm::vec2 p) {
    const glm::vec2 ab = b - a;
    const float span = glm::dot(ab, ab);
    const float t = span > 0.0f ? std::clamp(glm::dot(p - a, ab) / span, 0.0f, 1.0f) : 0.0f;
    return a + ab * t;
}

} // namespace

float DiscPath::length(const std::vector<glm::vec2>& path) {
    float total = 0.0f;
    for (std::size_t i = 1; i < path.size(); ++i) {
        total += glm::distance(path[i - 1], path[i]);
    }
    return total;
}

glm::vec2 DiscPath::nearest(glm::vec2 centre, float radius, glm::vec2 to) {
    const glm::vec2 away = to - centre;
    const float distance = glm::length(away);
    return distance <= radius ? to : centre + away * (radius / distance);
}

glm::vec2 DiscPath::between(glm::vec2 centre, float radius, glm::vec2 a, glm::vec2 b) {
    const glm::vec2 onSegment = closestOnSegment(a, b, centre);
    if (glm::distance(onSegment, centre) <= radius) {
        // The straight way already crosses the disc: take its point nearest the centre.
        return onSegment;
    }
    // Otherwise the best point lies on the rim, where the radius halves the angle between the
    // ways to `a` and to `b` (light reflecting off a round mirror). Starting on the side facing
    // the segment, stepping to where the two directions point settles on it in a few steps.
    glm::vec2 rim = centre + radius * glm::normalize(onSegment - centre);
    for (int step = 0; step < kRimSteps; ++step) {
        const glm::vec2 pull = glm::normalize(a - rim) + glm::normalize(b - rim);
        if (glm::dot(pull, pull) < kTiny) {
            break;
        }
        const glm::vec2 next = centre + radius * glm::normalize(pull);
        const glm::vec2 moved = next - rim;
        rim = next;
        if (glm::dot(moved, moved) < kRimSettled) {
            break;
        }
    }
    return rim;
}

std::vector<glm::vec2> DiscPath::through(const std::vector<glm::vec2>& centres, float radius,
                                         const std::vector<glm::vec2>& start, int sweeps) {
    std::vector<glm::vec2> path = start.size() == centres.size() ? start : centres;
    const std::size_t n = path.size();
    if (n < 2) {
        return path;
    }
    float before = length(path);
    for (int sweep = 0; sweep < sweeps; ++sweep) {
        for (std::size_t i = 0; i < n; ++i) {
            glm::vec2 placed;
            if (i == 0) {
                placed = nearest(centres[i], radius, path[1]);
            } else if (i + 1 == n) {
                placed = nearest(centres[i], radius, path[i - 1]);
            } else {
                placed = between(centres[i], radius, path[i - 1], path[i + 1]);
            }
            path[i] = placed;
        }
        const float after = length(path);
        if (before - after < kSettled) {
            break;
        }
        before = after;
    }
    return path;
}

} // namespace Kyrron
