// The first levels' free guidance: a hand drawing the stroke with a caption, shown without any
// hint until the player first draws there.
#include "tests/game/ScreenFixture.h"

#include "game/FirstStrokeGuide.h"
#include "game/GuideHandMotion.h"
#include "platform/render/Camera.h"
#include "platform/render/TextRenderer.h"
#include "platform/ui/EventSystem.h"
#include "platform/ui/UiButton.h"
#include "platform/ui/UiElement.h"

namespace {

using kyrtest::LevelShape;

// Two target points four units apart on y = 0, which gives the hand a path long enough for its
// movement to be measured.
const LevelShape kTwoPoints{{{-2.0f, 0.0f}, {2.0f, 0.0f}}};

// Starts the whole game screen on a chosen level and reaches the guide through that level's own
// object, so startOn has to run before guide, part or handAt is called.
class FirstGuide : public kyrtest::ScreenFixture {
protected:
    // Four levels, all unlocked, the game started on `chosen`.
    void startOn(int chosen) {
        // The catalogue and both save entries have to be in place before startScreen, because the
        // screen picks its level from them. The final assertion confirms that the chosen number
        // arrived; when it fails it leaves this helper, not the calling test.
        loadLevels({kTwoPoints, kTwoPoints, kTwoPoints, kTwoPoints});
        save().save<int>("UnlockLevel", 4);
        save().save<int>("ChooseLevel", chosen);
        startScreen();
        ASSERT_EQ(level()->currentChooseLevel.value(), chosen);
    }
    // Looks the component up afresh on each call, through whatever level is current, so no
    // reference to a replaced level is kept.
    const Kyrron::FirstStrokeGuide& guide() const {
        return *level()->object().getComponent<Kyrron::FirstStrokeGuide>();
    }
    // The name has to be that of an existing child of the guide, since the result is dereferenced
    // unchecked.
    plat::SceneObject& part(const char* name) const { return *guide().guide->findChild(name); }
    glm::vec2 handAt() const { return part("First guide hand").transform().position2D(); }
    // A finger's tap on the middle of the control, as a player's (not a script's click).
    void tap(std::string_view control) {
        for (const plat::UiButton* button : world.findAll<plat::UiButton>()) {
            if (button->object().name() == control) {
                const glm::vec2 middle =
                    button->object().getComponent<plat::UiElement>()->screenRect().center();
                // The rect is in screen units while down and up take world units, so the middle is
                // converted through the main camera before it is touched.
                const glm::vec2 at = plat::Camera::mainCamera(world)->screenToWorld({middle, 0.0f});
                down(at);
                up(at);
                return;
            }
        }
        ADD_FAILURE() << "no control \"" << control << "\"";
    }
};

class FirstGuideOn : public FirstGuide, public ::testing::WithParamInterface<int> {};

TEST_P(FirstGuideOn, OnlyTheFirstThreeLevelsShowAHandDrawingTheStrokeWithItsCaption) {
    startOn(GetParam());
    // Above the last guided level the component is still there but shows nothing, so the test ends
    // before looking at its parts.
    if (GetParam() > Kyrron::FirstStrokeGuide::kLastGuidedLevel) {
        EXPECT_FALSE(guide().showing());
        return;
    }
    ASSERT_TRUE(guide().showing());
    EXPECT_FALSE(level()->guidehand->activeSelf()) << "the hint's own hand waits for the hint";
    EXPECT_EQ(part("First guide caption").getComponent<plat::TextRenderer>()->text,
              Kyrron::FirstStrokeGuide::kCaption);
    const glm::vec2 before = handAt();
    frames(20);
    // Compares the two end positions and not the path between them, so the hand must be away from
    // its start after the 20 frames.
    EXPECT_GT(glm::distance(handAt(), before), 0.5f) << "it moves";
    EXPECT_GT(part("First guide hand").getComponent<Kyrron::GuideTrail>()->size(), 2u) << "leaving a trail";
}

INSTANTIATE_TEST_SUITE_P(Game, FirstGuideOn, ::testing::Values(1, 2, 3, 4));

TEST_F(FirstGuide, StopsAtTheFirstTouchAndStaysAwayForTheRestOfTheLevel) {
    startOn(1);
    ASSERT_TRUE(guide().showing());
    // The touch lands one unit off the line through the two targets: any first touch on the field
    // ends the guide, not just one that starts on the stroke.
    down({0.0f, -1.0f});
    EXPECT_FALSE(guide().showing());
    up({0.0f, -1.0f});
    // Waits long after the finger has lifted, so a guide that merely paused during the touch would
    // be caught.
    frames(120);
    EXPECT_FALSE(guide().showing());
}

TEST_F(FirstGuide, StaysWhileThePlayerTapsControlsAndPanelsBeforeDrawing) {
    startOn(1);
    tap("Settings");
    frames(30);
    // Checked before the next taps: if the settings had not opened, the guide would stay for the
    // wrong reason and the test would prove nothing.
    ASSERT_EQ(world.require<plat::EventSystem>().clickProblem("Sound Switch"), "")
        << "the tap opened the settings";
    tap("Sound Switch");
    tap("Close Settings");
    frames(30);
    EXPECT_TRUE(guide().showing());
    down({0.0f, -1.0f});
    EXPECT_FALSE(guide().showing()) << "the first stroke ends it";
}

TEST_F(FirstGuide, GivesWayToTheHintsHand) {
    startOn(2);
    level()->ShowGuide();
    frames(1);
    EXPECT_FALSE(guide().showing());
    // Checks the whole chain of parents, where the earlier test looked at the hand's own flag:
    // here the hand must really be visible.
    EXPECT_TRUE(level()->guidehand->activeInHierarchy());
}

TEST_F(FirstGuide, GoesWithASkippedLevel) {
    startOn(3);
    // Raises the skip event directly on level 3, which is still guided, so there is a guide to
    // take away.
    content->forcePassLevel.Raise();
    frames(1);
    EXPECT_FALSE(guide().showing());
}

} // namespace
