/*
 * Checks three ways of styling UI elements: a group colour over several graphics, a named style
 * that plays an action, and fitting a picture into a claimed size. The group tests share a
 * prepared object tree, and the others build what they need in place. Elements are changed through
 * the component or helper under test and then read back directly. Several checks repeat a call on
 * the same element, because results must not build up from one call to the next.
 */
#include "framework/core/GroupColorUI.h"
#include "framework/core/ImageExtension.h"
#include "framework/core/VariantStyleObject.h"
#include "platform/ui/UiText.h"
#include "tests/support/BlankSprite.h"
#include "tests/support/TestWorld.h"

#include <gtest/gtest.h>

namespace kyrtest {
namespace {

using ZelvoEngine::Core::FeedBackAction;
using ZelvoEngine::Core::GroupColorUI;
using ZelvoEngine::Core::ImageExtension;
using ZelvoEngine::Core::VariantStyleObject;

class GroupColorTest : public TestWorld {
protected:
    GroupColorTest() {
        // The member initialisers below have already run, so the group was added while its object
        // was active. It is switched off here so that a test can watch the later activation.
        object.setActive(false);
        image.color = {0.8f, 0.4f, 1.0f, 1.0f};
        text.color = {0.2f, 1.0f, 0.6f, 0.5f};
        group.graphics = {plat::Ref<plat::UiElement>(image), plat::Ref<plat::UiElement>(text),
                          plat::Ref<plat::UiElement>(bare)};
    }

    // Declaration order matters: the members after this one are initialised from it.
    plat::SceneObject& object = world.createObject("Group");
    plat::UiImage& image = object.createChild("Image").addComponent<plat::UiImage>();
    plat::UiText& text = object.createChild("Text").addComponent<plat::UiText>();
    plat::UiElement& bare = object.createChild("Blocker").addComponent<plat::UiElement>();
    GroupColorUI& group = object.addComponent<GroupColorUI>();
};

TEST_F(GroupColorTest, PlainModeTintsEveryGraphicWithTheGroupColour) {
    const plat::Color red{1, 0, 0, 1};
    group.Color(red);
    EXPECT_EQ(image.color, red);
    EXPECT_EQ(text.color, red);
    // Overwritten behind the group's back, so red can return only if activation applies the group
    // colour again.
    image.color = plat::Color::white();
    object.setActive(true);
    EXPECT_EQ(image.color, red) << "applied again on activation";
}

TEST_F(GroupColorTest, MultiplyModeKeepsEachGraphicsFirstSeenColour) {
    group.mul = true;
    const plat::Color imageOwn = image.color;
    const plat::Color textOwn = text.color;
    // The product is taken per channel, alpha included: the image's 0.8 red becomes 0.8 * 0.5 =
    // 0.4, and the text's 0.5 alpha becomes 0.25.
    group.Color({0.5f, 0.5f, 0.5f, 0.5f});
    EXPECT_EQ(image.color, (plat::Color{0.4f, 0.2f, 0.5f, 0.5f}));
    EXPECT_EQ(text.color, (plat::Color{0.1f, 0.5f, 0.3f, 0.25f}));
    // White multiplies by 1. Starting from the tinted 0.4 the image would stay at 0.4; starting
    // from the kept colour it returns to 0.8.
    group.Color(plat::Color::white());
    EXPECT_EQ(image.color, imageOwn) << "does not compound";
    EXPECT_EQ(text.color, textOwn);
    // Three graphics are listed, but the bare element gets no entry.
    EXPECT_EQ(group.cacheColor.size(), 2u);
}

class VariantStyleTest : public TestWorld {};

TEST_F(VariantStyleTest, AStylePlaysTheActionOfItsFirstEntryOnly) {
    auto& object = world.createObject("Styled");
    auto& style = object.addComponent<VariantStyleObject>();
    std::vector<std::string> played;
    for (const char* tag : {"first", "second"}) {
        auto& action = object.createChild(tag).addComponent<FeedBackAction>();
        // The tag is captured by value because the loop variable is gone by the time the action
        // plays.
        action.onPlayEvent.addListener([&played, tag] { played.emplace_back(tag); });
        style.datas.push_back({"win", action});
    }
    style.datas.push_back({"empty", nullptr});
    style.ExecuteStyle("win");
    // Names compare exactly, so this matches nothing, and the entry with a null action below is
    // passed over without an error.
    style.ExecuteStyle("Win");
    style.ExecuteStyle("empty");
    EXPECT_EQ(played, (std::vector<std::string>{"first"}));
}

class SetSpriteTest : public TestWorld {
protected:
    plat::UiImage& image = world.createObject("Image").addComponent<plat::UiImage>();
};

// Fitting by height is tried against the claimed width: 200x100 at height 150 would be 300 wide,
// over 150, so the width decides and gives 150x75. In the fractional case 100.7 * 200 / 300 =
// 67.13, and both sides drop their fraction to give 100x67; cutting the width first would give
// 66.67 instead.
TEST_F(SetSpriteTest, PicturesFitTheClaimKeepingTheirAspectTable) {
    struct Case {
        int width;
        int height;
        glm::vec2 claim;
        glm::vec2 size;
    };
    const Case cases[] = {
        {200, 100, {150, 150}, {150, 75}},    // too wide by height: fitted by width
        {100, 200, {150, 150}, {75, 150}},    // fitted by height
        {100, 100, {300, 150}, {150, 150}},   // a wide claim: by height
        {300, 200, {100.7f, 500}, {100, 67}}, // whole pixels
        {0, 50, {150, 150}, {0, 50}},         // no width, no aspect: its own size
    };
    // A scale other than the default 1, so a call that reset it instead of restoring it would
    // show.
    image.object().transform().setLocalScale(glm::vec3(2.0f));
    for (const Case& c : cases) {
        const auto sprite = blankSprite(c.width, c.height);
        ImageExtension::SetSprite(image, sprite, c.claim);
        EXPECT_EQ(image.sprite, sprite);
        EXPECT_EQ(image.size, c.size) << c.width << "x" << c.height;
        EXPECT_EQ(image.object().transform().localScale(), glm::vec3(2.0f)) << "the scale is restored";
    }
}

TEST_F(SetSpriteTest, AZeroClaimOnlySetsThePictureAndAMissingOneHidesTheImage) {
    image.size = {40, 30};
    ImageExtension::SetSprite(image, blankSprite(200, 100), {0, 0});
    EXPECT_EQ(image.size, glm::vec2(40, 30));
    ImageExtension::SetSprite(image, nullptr, {0, 0});
    EXPECT_EQ(image.sprite, nullptr);
    EXPECT_TRUE(image.object().activeSelf());
    // The claim decides what a missing picture does: with a zero claim the object stayed active,
    // with a real one it is deactivated.
    ImageExtension::SetSprite(image, nullptr, {150, 150});
    EXPECT_FALSE(image.object().activeSelf());
}

} // namespace
} // namespace kyrtest
