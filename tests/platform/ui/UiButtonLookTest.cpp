/*
 * Checks that a button's picture and label colour follow its state. The fixture builds a button
 * with a different sprite for each state; tests feed in touches or switch the button off, run a
 * frame so that input and look are updated, and then compare which sprite is shown.
 */
#include "platform/ui/UiButtonLook.h"
#include "platform/input/TouchInput.h"
#include "platform/ui/EventSystem.h"
#include "platform/ui/UiButton.h"
#include "tests/support/TestWorld.h"

#include <gtest/gtest.h>

namespace {

// A button 200 x 100 in the middle of the screen with a label, and one sprite per state.
class ButtonLook : public kyrtest::TestWorld {
protected:
    ButtonLook() {
        plat::SceneObject& object = world.createObject("Play");
        auto& body = object.addComponent<plat::UiImage>();
        body.size = {200, 100};
        button = &object.addComponent<plat::UiButton>();
        look = &object.addComponent<plat::UiButtonLook>();
        look->image = body;
        look->normal = sprite();
        look->pressed = sprite();
        look->disabled = sprite();
        auto& label = object.createChild("Label").addComponent<plat::UiText>();
        // The label lies over the button, so it is taken out of hit testing and leaves touches to
        // the button's own image.
        label.raycastTarget = false;
        look->labels.emplace_back(label);
        // One frame applies the look, so tests start from a settled normal state.
        world.frame();
    }

    // Every call makes a new object, so comparing pointers is enough to tell the states apart; the
    // picture itself plays no part.
    static std::shared_ptr<const plat::Sprite> sprite() {
        auto blank = std::make_shared<plat::Texture>(nullptr, std::weak_ptr<SDL_Renderer>{}, "blank");
        return std::make_shared<plat::Sprite>(blank, plat::SpriteRect{0, 0, 1, 1});
    }
    const std::shared_ptr<const plat::Sprite>& shown() const { return look->image->sprite; }
    plat::Color labelColour() const { return look->labels.front()->color; }

    plat::TouchInput& touches = world.require<plat::TouchInput>();
    plat::UiButton* button = nullptr;
    plat::UiButtonLook* look = nullptr;
};

TEST_F(ButtonLook, PressedWhileTheFingerThatWentDownOnItStaysDown) {
    EXPECT_EQ(shown(), look->normal);
    // The middle of the screen, where the button is.
    touches.down(1, {360, 640});
    world.frame();
    EXPECT_EQ(shown(), look->pressed);
    touches.move(1, {10, 10});
    world.frame();
    EXPECT_EQ(shown(), look->pressed) << "until it lifts, wherever it went";
    touches.up(1);
    world.frame();
    EXPECT_EQ(shown(), look->normal);

    touches.down(2, {10, 10});
    world.frame();
    EXPECT_EQ(shown(), look->normal) << "a finger down elsewhere presses nothing";
}

TEST_F(ButtonLook, DisabledWhileNotInteractableWithItsContentDimmed) {
    button->interactable = false;
    world.frame();
    EXPECT_EQ(shown(), look->disabled);
    EXPECT_EQ(labelColour(), look->disabledContentColor);
    touches.down(1, {360, 640});
    world.frame();
    EXPECT_EQ(shown(), look->disabled) << "a press on a disabled button changes nothing";

    button->interactable = true;
    // Applies the state without running a frame. Finger 1 has been down on the button since it was
    // disabled, so the look goes straight to pressed, not to normal.
    look->refresh();
    EXPECT_EQ(shown(), look->pressed);
    EXPECT_EQ(labelColour(), look->contentColor);
}

TEST_F(ButtonLook, AFaceDrawnOverTheButtonShowsTheButtonsState) {
    plat::SceneObject& face = look->object().createChild("Face");
    auto& image = face.addComponent<plat::UiImage>();
    image.raycastTarget = false;
    auto& faceLook = face.addComponent<plat::UiButtonLook>();
    // The face has no button of its own, so it is told which one to follow.
    faceLook.button = button;
    faceLook.image = image;
    faceLook.normal = sprite();
    faceLook.pressed = sprite();
    faceLook.disabled = sprite();
    world.frame();
    EXPECT_EQ(image.sprite, faceLook.normal);
    touches.down(1, {360, 640});
    world.frame();
    EXPECT_EQ(image.sprite, faceLook.pressed);
    touches.up(1);
    // Lifting and disabling fall in the same frame, and the disabled sprite is what must show
    // after it.
    button->interactable = false;
    world.frame();
    EXPECT_EQ(image.sprite, faceLook.disabled);
}

TEST_F(ButtonLook, AStateWithoutASpriteOfItsOwnLooksNormal) {
    // Only the pressed sprite is missing, so the touch below must fall back to the normal one.
    look->pressed = nullptr;
    touches.down(1, {360, 640});
    world.frame();
    EXPECT_EQ(shown(), look->normal);
}

} // namespace
