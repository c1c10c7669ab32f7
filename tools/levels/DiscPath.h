#pragma once
// The shortest path it can find that visits a row of discs in order: one waypoint inside each
// disc, placed by sweeps that move each waypoint to its best place between its neighbours (the
// problem is convex, so the sweeps settle on the shortest path).
#include <glm/vec2.hpp>

#include <vector>

namespace Kyrron {

class DiscPath {
public:
    static constexpr int kMaxSweeps = 60;

    // One waypoint within `radius` of each centre, in the same order. The sweeps start from
    // `start` (one waypoint a centre) when given: near the answer, they settle in a few. At
    // most `sweeps` run, fewer when the path stops shortening.
    static std::vector<glm::vec2> through(const std::vector<glm::vec2>& centres, float radius,
                                          const std::vector<glm::vec2>& start = {}, int sweeps = kMaxSweeps);
    static float length(const std::vector<glm::vec2>& path);

private:
    // The point of the disc nearest to `to`.
    static glm::vec2 nearest(glm::vec2 centre, float radius, glm::vec2 to);
    // The point of the disc that makes the way from `a` through it to `b` shortest.
    static glm::vec2 between(glm::vec2 centre, float radius, glm::vec2 a, glm::vec2 b);
};

} // namespace Kyrron
