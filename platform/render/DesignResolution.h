#pragma once
// The portrait screen every layout, touch and screenshot is expressed in: design pixels with the
// origin top-left and y pointing down, whatever the size of the window that shows them.
#include <glm/glm.hpp>

namespace plat {

inline constexpr glm::vec2 kDesignResolution{720.0f, 1280.0f};

} // namespace plat
