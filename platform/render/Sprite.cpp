/*
 * Ties a shared texture to a pixel rectangle and a scale, from which the size in world units
 * follows.
 */
#include "platform/render/Sprite.h"

#include <cassert>

namespace plat {

Sprite::Sprite(std::shared_ptr<Texture> texture, SpriteRect rect, float pixelsPerUnit, std::string name)
    : texture_(std::move(texture)), rect_(rect), pixelsPerUnit_(pixelsPerUnit), name_(std::move(name)) {
    assert(texture_ && "Sprite: a sprite needs a texture");
    assert(pixelsPerUnit_ > 0.0f && "Sprite: pixelsPerUnit must be positive");
}

std::shared_ptr<Sprite> Sprite::whole(std::shared_ptr<Texture> texture, float pixelsPerUnit) {
    // Size and name are read before the texture pointer is moved away below.
    const SpriteRect rect{0, 0, texture->width(), texture->height()};
    std::string name = texture->name();
    return std::make_shared<Sprite>(std::move(texture), rect, pixelsPerUnit, std::move(name));
}

glm::vec2 Sprite::worldSize() const {
    // A 64 x 32 rectangle at 100 pixels per unit measures 0.64 x 0.32.
    return glm::vec2(rect_.width, rect_.height) / pixelsPerUnit_;
}

} // namespace plat
