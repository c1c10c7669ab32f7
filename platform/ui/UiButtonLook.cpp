/*
 * Works out the button's state afresh on every refresh and writes the matching sprite and colours
 * to the referenced images and texts. No earlier state is stored, so refresh() may be called at
 * any moment and repeated freely. The held button comes from the EventSystem.
 */
#include "platform/ui/UiButtonLook.h"

#include "platform/engine/SceneObject.h"
#include "platform/engine/World.h"
#include "platform/ui/EventSystem.h"
#include "platform/ui/UiButton.h"

namespace plat {

void UiButtonLook::visitRefs(RefVisitor& v) {
    v(button);
    v(image);
    v(labels);
    v(icons);
}

UiButtonLook::State UiButtonLook::state() const {
    const UiButton* shown = button.get() != nullptr ? button.get() : object().getComponent<UiButton>();
    if (shown == nullptr) {
        return State::Normal;
    }
    // Tested before the press, so a button that stops taking clicks under a finger looks disabled,
    // not pressed.
    if (!shown->acceptsClicks()) {
        return State::Disabled;
    }
    return world().require<EventSystem>().pressedButton() == shown ? State::Pressed : State::Normal;
}

// A state without a sprite of its own looks normal.
const std::shared_ptr<const Sprite>& UiButtonLook::spriteFor(State state) const {
    if (state == State::Pressed && pressed) {
        return pressed;
    }
    if (state == State::Disabled && disabled) {
        return disabled;
    }
    return normal;
}

void UiButtonLook::refresh() {
    const State now = state();
    // Without a normal sprite the image keeps the one it has, even if the other two are set; the
    // colours below still change.
    if (UiImage* body = image.get(); body != nullptr && normal) {
        body->sprite = spriteFor(now);
    }
    const Color content = now == State::Disabled ? disabledContentColor : contentColor;
    for (const Ref<UiText>& label : labels) {
        if (UiText* text = label.get()) {
            text->color = content;
        }
    }
    for (const Ref<UiImage>& icon : icons) {
        if (UiImage* picture = icon.get()) {
            picture->color = content;
        }
    }
}

} // namespace plat
