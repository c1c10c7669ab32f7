#include "platform/ui/UiElement.h"

#include "platform/engine/SceneObject.h"
#include "platform/render/DesignResolution.h"

namespace plat {

UiRect UiElement::screenRect() const {
    UiRect parentRect{{0.0f, 0.0f}, kDesignResolution};
    for (SceneObject* up = object().parent(); up != nullptr; up = up->parent()) {
        if (const auto* element = up->getComponent<UiElement>()) {
            parentRect = element->screenRect();
            break;
        }
    }
    const glm::vec2 centre = parentRect.min + parentRect.size * anchor + position;
    return {centre - size * 0.5f, size};
}

} // namespace plat
