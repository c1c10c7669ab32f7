/*
 * Draws the text at its object's world position, sized by the object's vertical scale.
 */
#include "platform/render/TextRenderer.h"

#include "platform/engine/Transform.h"

#include <cmath>

namespace plat {

void TextRenderer::draw(Canvas& canvas) const {
    const Transform& t = transform();
    // The magnitude keeps the size positive on a mirrored object: height 0.5 at scale -2 gives 1.
    canvas.drawText(text, t.position2D(), height * std::abs(t.lossyScale().y), color, align);
}

} // namespace plat
