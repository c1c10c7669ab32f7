/*
 * Checks the components that pick a sprite or a colour from a list by index. The fixture builds
 * one cell with an image, a sprite picker beside it and a child text, and each test changes an
 * index and reads the result off the image or text. An index past the list leaves the shown
 * picture or colour as it is, and a bool serves as index 0 or 1.
 */
#include "framework/core/GraphicColorPicker.h"
#include "framework/core/ImageSpritePicker.h"
#include "platform/ui/UiText.h"
#include "tests/support/BlankSprite.h"
#include "tests/support/TestWorld.h"

#include <gtest/gtest.h>

namespace kyrtest {
namespace {

class VariantPickersTest : public TestWorld {
protected:
    VariantPickersTest() {
        plat::SceneObject& object = world.createObject("Cell");
        image = &object.addComponent<plat::UiImage>();
        image->size = {10.0f, 10.0f};
        picker = &object.addComponent<ZelvoEngine::Core::ImageSpritePicker>();
        // Three different sizes, so the image size alone tells which frame a resize used.
        picker->frames = {blankSprite(200, 100), blankSprite(30, 40), blankSprite(5, 6)};
        text = &object.createChild("Text").addComponent<plat::UiText>();
    }

    ZelvoEngine::Core::ImageSpritePicker* picker = nullptr;
    plat::UiImage* image = nullptr;
    plat::UiText* text = nullptr;
};

TEST_F(VariantPickersTest, AFrameIndexShowsThatFrameAndAnIndexBeyondKeepsThePicture) {
    EXPECT_EQ(picker->Image(), image);
    picker->setFrameIndex(2);
    EXPECT_EQ(image->sprite, picker->frames[2]);
    picker->setFrameIndex(3);
    EXPECT_EQ(image->sprite, picker->frames[2]);
    picker->setFrameIndex(true);
    EXPECT_EQ(image->sprite, picker->frames[1]);
    // Still the size from the fixture, because isPixelPerfect was not set.
    EXPECT_EQ(image->size, glm::vec2(10.0f, 10.0f));
}

TEST_F(VariantPickersTest, PixelPerfectResizesAfterEveryChangeAlsoOutOfRange) {
    picker->isPixelPerfect = true;
    picker->setFrameIndex(0);
    EXPECT_EQ(image->size, glm::vec2(200.0f, 100.0f));
    // Spoiled by hand: index 7 keeps frame 0 but must still bring back its 200 by 100.
    image->size = {1.0f, 1.0f};
    picker->setFrameIndex(7);
    EXPECT_EQ(image->size, glm::vec2(200.0f, 100.0f));
}

TEST_F(VariantPickersTest, AColourIndexTintsEveryGraphicAndAnIndexBeyondChangesNothing) {
    auto& colours = text->object().addComponent<ZelvoEngine::Core::GraphicColorPicker>();
    // The list holds references to the common element type, so one index can tint a text and an
    // image together.
    colours.targetGraphic = {plat::Ref<plat::UiElement>(text), plat::Ref<plat::UiElement>(image)};
    const plat::Color red{1, 0, 0, 1}, green{0, 1, 0, 1}, blue{0, 0, 1, 1};
    colours.colors = {red, green, blue};
    colours.setColorIndex(2);
    EXPECT_EQ(text->color, blue);
    EXPECT_EQ(image->color, blue);
    colours.setColorIndex(3);
    EXPECT_EQ(text->color, blue);
    colours.setColorValue(false);
    EXPECT_EQ(image->color, red);
    colours.setColorValue(true);
    EXPECT_EQ(text->color, green);
}

} // namespace
} // namespace kyrtest
