#pragma once
// Unit circles, cut once per number of segments and shared by every disc and ring drawn: the
// target points and guide dots of a level are the same few shapes at different places and sizes.
#include <glm/glm.hpp>

#include <map>
#include <span>
#include <vector>

namespace plat {

// Enough segments for an arc of `sweep` radians that a circle of this radius in window pixels
// strays from round by under a third of a pixel, which its smooth edge hides.
int segmentsFor(float radiusPixels, float sweep);

class DiscMeshes {
public:
    // `segments` directions evenly round the circle, counter-clockwise from +x.
    std::span<const glm::vec2> circle(int segments);

private:
    std::map<int, std::vector<glm::vec2>> circles_;
};

} // namespace plat
