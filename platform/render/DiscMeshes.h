#pragma once
// Unit circles, cut once per number of segments and shared by every disc and ring drawn: the
// target points and guide dots of a level are the same few shapes at different places and sizes.
#include <glm/glm.hpp>

#include <map>
#include <span>
#include <vector>

namespace plat {

class DiscMeshes {
public:
    // `segments` directions evenly round the circle, counter-clockwise from +x.
    std::span<const glm::vec2> circle(int segments);

private:
    std::map<int, std::vector<glm::vec2>> circles_;
};

} // namespace plat
