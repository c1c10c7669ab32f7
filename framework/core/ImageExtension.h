#pragma once
// Sizing a UI image by its picture: its own pixel size, or fitted into a box keeping its aspect.
#include "platform/render/Sprite.h"
#include "platform/ui/UiImage.h"

#include <glm/vec2.hpp>

#include <memory>

namespace ZelvoEngine::Core {

class ImageExtension {
public:
    // Shows `sprite` in `image`, sized to fill `claim` by height, or by width where it would be
    // too wide; sizes are whole pixels. A zero claim only sets the picture. Without a sprite the
    // image's object is deactivated (unless the claim is zero), and a picture without a width or
    // a height keeps its own size, as there is no aspect to keep.
    static void SetSprite(plat::UiImage& image, std::shared_ptr<const plat::Sprite> sprite, glm::vec2 claim);
    // Sizes the image to its sprite's own pixels; without a sprite the size stays.
    static void SetNativeSize(plat::UiImage& image);
};

} // namespace ZelvoEngine::Core
