/*
 * Passes the sprite to the canvas with its object's position, scale and angle.
 */
#include "platform/render/SpriteRenderer.h"

#include "platform/engine/Transform.h"

namespace plat {

void SpriteRenderer::draw(Canvas& canvas) const {
    if (!sprite) {
        return;
    }
    // Only (0, 0) selects the natural size; (2, 0) stays flat.
    const glm::vec2 base = size == glm::vec2(0.0f) ? sprite->worldSize() : size;
    const Transform& t = transform();
    canvas.drawSprite(*sprite, t.position2D(), base * glm::vec2(t.lossyScale()), t.angle2D(), tint);
}

} // namespace plat
