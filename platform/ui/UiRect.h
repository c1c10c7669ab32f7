#pragma once
// An axis-aligned rectangle of the design screen (pixels, origin top-left, y down).
#include <glm/glm.hpp>

namespace plat {

struct UiRect {
    glm::vec2 min{0.0f};
    glm::vec2 size{0.0f};

    glm::vec2 max() const { return min + size; }
    glm::vec2 center() const { return min + size * 0.5f; }
    // Half-open, so two rects that share an edge never both hold a point on it.
    bool contains(glm::vec2 p) const {
        return p.x >= min.x && p.y >= min.y && p.x < max().x && p.y < max().y;
    }

    // Whether the two share any area (touching edges do not count).
    bool overlaps(const UiRect& other) const {
        return min.x < other.max().x && other.min.x < max().x && min.y < other.max().y &&
               other.min.y < max().y;
    }

    friend bool operator==(const UiRect&, const UiRect&) = default;
};

} // namespace plat
