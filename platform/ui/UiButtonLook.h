#pragma once
// Shows the state of the button on its object: its image takes the normal sprite, the pressed one
// while a finger that went down on the button stays down, or the disabled one while the button
// takes no clicks (not interactable, or a rule of its own such as a closing panel), when its
// content (label, icon) is also dimmed. The state is read in the
// late step, so clicks and changes of the frame show in the frame they happen.
#include "platform/engine/Component.h"
#include "platform/render/Color.h"
#include "platform/render/Sprite.h"
#include "platform/ui/UiImage.h"
#include "platform/ui/UiText.h"

#include <memory>
#include <vector>

namespace plat {

class UiButton;

class UiButtonLook : public Clonable<UiButtonLook> {
public:
    enum class State { Normal, Pressed, Disabled };

    // The button whose state it shows; unset, the one on its own object. A face drawn over the
    // button (a switch's "on" mark) shows the button's state too.
    Ref<UiButton> button;
    Ref<UiImage> image;
    std::shared_ptr<const Sprite> normal;
    std::shared_ptr<const Sprite> pressed;
    std::shared_ptr<const Sprite> disabled;
    std::vector<Ref<UiText>> labels;
    std::vector<Ref<UiImage>> icons;
    Color contentColor = Color::white();
    Color disabledContentColor{1.0f, 1.0f, 1.0f, 0.45f};

    // The state its button is in now (Normal without a button).
    State state() const;
    // Shows the current state at once (the late step does it every frame).
    void refresh();

    void visitRefs(RefVisitor& v) override;

protected:
    void onLateStep() override { refresh(); }

private:
    const std::shared_ptr<const Sprite>& spriteFor(State state) const;
};

} // namespace plat
