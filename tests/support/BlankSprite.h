#pragma once
// A sprite of the given pixel size on a texture that holds no pixels: enough for code that reads
// sizes and names, without a renderer.
#include "platform/render/Sprite.h"

#include <memory>
#include <string>

namespace kyrtest {

inline std::shared_ptr<const plat::Sprite> blankSprite(int width, int height,
                                                       const std::string& name = "blank") {
    auto texture = std::make_shared<plat::Texture>(nullptr, std::weak_ptr<SDL_Renderer>{}, name);
    return std::make_shared<plat::Sprite>(texture, plat::SpriteRect{0, 0, width, height}, 100.0f, name);
}

} // namespace kyrtest
