#pragma once
// A filled disc, a ring or an arc of either, centred on the object's world position. Angles
// are radians counter-clockwise from +x, turned with the object's rotation about z; the
// radius grows with the object's x scale.
#include "platform/render/Color.h"
#include "platform/render/Renderable.h"

#include <glm/gtc/constants.hpp>

namespace plat {

class Disc : public Clonable<Disc, Renderable> {
public:
    float radius = 0.5f;
    Color color = Color::white();
    // Width of the ring in world units; 0 fills the disc.
    float thickness = 0.0f;
    float startAngle = 0.0f;
    float endAngle = glm::two_pi<float>();

    void draw(Canvas& canvas) const override;
};

} // namespace plat
