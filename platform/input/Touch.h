#pragma once
// One finger on the screen as the frame sees it.
#include <glm/glm.hpp>

#include <cstdint>

namespace plat {

enum class TouchPhase { Began, Moved, Stationary, Ended, Canceled };

struct Touch {
    std::int64_t fingerId = 0;
    // Design pixels, origin top-left, y down.
    glm::vec2 position{0.0f};
    TouchPhase phase = TouchPhase::Began;

    friend bool operator==(const Touch&, const Touch&) = default;
};

} // namespace plat
