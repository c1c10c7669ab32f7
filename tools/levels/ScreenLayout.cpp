/*
 * Tests a disc against an axis-aligned box, edges included for holding it.
 */
#include "tools/levels/ScreenLayout.h"

#include <glm/common.hpp>
#include <glm/geometric.hpp>

namespace Kyrron {

bool ScreenArea::holdsDisc(glm::vec2 centre, float radius) const {
    return centre.x - radius >= min.x && centre.x + radius <= max.x && centre.y - radius >= min.y &&
           centre.y + radius <= max.y;
}

bool ScreenArea::meetsDisc(glm::vec2 centre, float radius) const {
    // The clamp gives the box's point nearest the centre.
    return glm::distance(glm::clamp(centre, min, max), centre) < radius;
}

} // namespace Kyrron
