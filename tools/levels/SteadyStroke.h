#pragma once
// A path drawn at a steady speed as the game sees it: one touch a frame at 60 frames a second,
// each segment split into equal steps of at most speed / 60 so every waypoint is touched.
#include "tools/levels/TouchStroke.h"

namespace Kyrron {

class SteadyStroke : public TouchStroke {
public:
    SteadyStroke(const std::vector<glm::vec2>& path, float speed);

    // The touches along `path` at `speed`, unrounded: the first waypoint, then equal steps
    // along each segment ending on its waypoint.
    static std::vector<glm::vec2> along(const std::vector<glm::vec2>& path, float speed);
};

} // namespace Kyrron
