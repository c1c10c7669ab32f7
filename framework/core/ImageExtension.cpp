#include "framework/core/ImageExtension.h"

#include "platform/engine/SceneObject.h"

#include <cmath>

namespace ZelvoEngine::Core {

namespace {

glm::vec2 fitted(glm::vec2 own, glm::vec2 claim) {
    if (own.x <= 0.0f || own.y <= 0.0f) {
        return own;
    }
    float width = std::trunc(own.x * claim.y / own.y);
    float height = claim.y;
    if (claim.x < width) {
        width = std::trunc(claim.x);
        height = own.y * claim.x / own.x;
    }
    return {std::trunc(width), std::trunc(height)};
}

} // namespace

void ImageExtension::SetSprite(plat::UiImage& image, std::shared_ptr<const plat::Sprite> sprite,
                               glm::vec2 claim) {
    const bool missing = sprite == nullptr;
    image.sprite = std::move(sprite);
    if (claim.x * claim.x + claim.y * claim.y < 1e-10f) {
        return;
    }
    plat::Transform& placement = image.object().transform();
    const glm::vec3 scale = placement.localScale();
    placement.setLocalScale(glm::vec3(1.0f));
    SetNativeSize(image);
    image.size = fitted(image.size, claim);
    placement.setLocalScale(scale);
    if (missing) {
        image.object().setActive(false);
    }
}

void ImageExtension::SetNativeSize(plat::UiImage& image) {
    if (image.sprite) {
        const plat::SpriteRect& rect = image.sprite->rect();
        image.size = {static_cast<float>(rect.width), static_cast<float>(rect.height)};
    }
}

} // namespace ZelvoEngine::Core
