#pragma once
// A rectangle of a texture, shown at pixelsPerUnit texture pixels per world unit. Sprites are
// shared assets: components hold them by shared pointer.
#include "platform/render/Texture.h"

#include <glm/glm.hpp>

#include <memory>
#include <string>

namespace plat {

// In texture pixels, origin top-left.
struct SpriteRect {
    int x = 0;
    int y = 0;
    int width = 0;
    int height = 0;
};

class Sprite {
public:
    Sprite(std::shared_ptr<Texture> texture, SpriteRect rect, float pixelsPerUnit = 100.0f,
           std::string name = {});
    // The whole texture, named after it.
    static std::shared_ptr<Sprite> whole(std::shared_ptr<Texture> texture, float pixelsPerUnit = 100.0f);

    const std::string& name() const { return name_; }
    const std::shared_ptr<Texture>& texture() const { return texture_; }
    const SpriteRect& rect() const { return rect_; }
    float pixelsPerUnit() const { return pixelsPerUnit_; }
    // Its natural size in world units.
    glm::vec2 worldSize() const;

private:
    std::shared_ptr<Texture> texture_;
    SpriteRect rect_;
    float pixelsPerUnit_;
    std::string name_;
};

} // namespace plat
