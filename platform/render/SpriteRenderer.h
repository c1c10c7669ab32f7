#pragma once
// Draws a sprite centred on its object, turned with the object's 2D angle.
#include "platform/render/Renderable.h"
#include "platform/render/Sprite.h"

#include <memory>

namespace plat {

class SpriteRenderer : public Clonable<SpriteRenderer, Renderable> {
public:
    std::shared_ptr<const Sprite> sprite;
    // In world units before the object's scale; zero means the sprite's natural size.
    glm::vec2 size{0.0f};
    Color tint;

    void draw(Canvas& canvas) const override;
};

} // namespace plat
