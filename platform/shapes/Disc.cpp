/*
 * Draws the disc from its object's world transform; the ring's thickness is passed on unscaled.
 */
#include "platform/shapes/Disc.h"

#include "platform/engine/Transform.h"

namespace plat {

void Disc::draw(Canvas& canvas) const {
    const Transform& t = transform();
    // Both angles get the same turn, so an arc keeps its extent.
    const float turn = glm::radians(t.angle2D());
    canvas.drawDisc(t.position2D(), radius * t.lossyScale().x, startAngle + turn, endAngle + turn, color,
                    thickness);
}

} // namespace plat
