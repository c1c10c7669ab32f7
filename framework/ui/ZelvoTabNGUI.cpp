/*
 * Shows a tab's state on its button's image and forwards clicks to the group. A click does not
 * change the tab directly: performClick calls the group's changeTab, which writes Pressed on its
 * tabs.
 */
#include "framework/ui/ZelvoTabNGUI.h"

#include "framework/ui/ZelvoGroupTabNGUI.h"
#include "platform/engine/SceneObject.h"

plat::UiButton* ZelvoTabNGUI::ButtonTab() {
    if (!_button) {
        _button = object().getComponent<plat::UiButton>();
    }
    return _button.get();
}

plat::UiImage* ZelvoTabNGUI::ImageSkin() {
    plat::UiButton* button = ButtonTab();
    return button != nullptr ? button->object().getComponent<plat::UiImage>() : nullptr;
}

void ZelvoTabNGUI::Pressed(bool value) {
    _pressed = value;
    if (plat::UiImage* skin = ImageSkin()) {
        if (colorActive) {
            skin->color = value ? colorPressed : colorNormal;
        }
        // Both pictures must be set; with just one, the swap could not be undone.
        if (pressedSprite2D && normalSprite2D) {
            skin->sprite = value ? pressedSprite2D : normalSprite2D;
        }
    }
    (value ? eventOnPressed : eventOnUnPress).invoke(_index);
    doSomeThingOnPressed();
}

void ZelvoTabNGUI::performClick() {
    if (ZelvoGroupTabNGUI* group = parentTab.get()) {
        group->changeTab(_index, true);
    }
}

void ZelvoTabNGUI::RegisterClickTab() {
    plat::UiButton* button = ButtonTab();
    // A non-zero clickListener_ means already registered, so a second call cannot make one click
    // act twice.
    if (button == nullptr || clickListener_ != 0) {
        return;
    }
    // Holds a Ref instead of a bare this, so a click that comes after the tab is gone does
    // nothing.
    clickListener_ = button->addClickListener([tab = plat::Ref<ZelvoTabNGUI>(this)] {
        if (ZelvoTabNGUI* alive = tab.get()) {
            alive->performClick();
        }
    });
}

void ZelvoTabNGUI::UnregisterClick() {
    if (plat::UiButton* button = ButtonTab(); button != nullptr && clickListener_ != 0) {
        button->removeClickListener(clickListener_);
    }
    // Reset even when no button is found, so that RegisterClickTab can register again.
    clickListener_ = 0;
}

void ZelvoTabNGUI::visitRefs(plat::RefVisitor& visit) {
    visit(_button);
    visit(_image);
    visit(parentTab);
}
