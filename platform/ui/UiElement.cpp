/*
 * Places an element by resolving its ancestors' rects on demand, and keeps the event system's list
 * in step with activation.
 */
#include "platform/ui/UiElement.h"

#include "platform/engine/SceneObject.h"
#include "platform/engine/World.h"
#include "platform/render/DesignResolution.h"
#include "platform/ui/EventSystem.h"

namespace plat {

UiRect UiElement::screenRect() const {
    UiRect parentRect{{0.0f, 0.0f}, kDesignResolution};
    // Objects without an element are skipped; the nearest element found resolves its own ancestors
    // recursively.
    for (SceneObject* up = object().parent(); up != nullptr; up = up->parent()) {
        if (const auto* element = up->getComponent<UiElement>()) {
            parentRect = element->screenRect();
            break;
        }
    }
    // Parent min (100, 50), size (200, 100), anchor (1, 0), position (-20, 10): the centre is
    // (280, 60).
    const glm::vec2 centre = parentRect.min + parentRect.size * anchor + position;
    return {centre - size * 0.5f, size};
}

bool UiElement::takesPointerAt(glm::vec2 screenPoint) const {
    return takesEveryTouch() || (raycastTarget && screenRect().contains(screenPoint));
}

void UiElement::onActivated() {
    world().require<EventSystem>().enlist(*this);
}

void UiElement::onDeactivated() {
    world().require<EventSystem>().delist(*this);
}

} // namespace plat
