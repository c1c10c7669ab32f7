// What the game shows a player beyond the rules: how the points stand, the fading stroke, the
// moving guide hand and the celebration of a passed level.
#include "tests/game/ScreenFixture.h"

#include "tests/platform/shapes/RecordingCanvas.h"

#include "game/Celebration.h"
#include "game/GuideHandMotion.h"
#include "game/ReachedPointsLook.h"
#include "game/StrokeFade.h"
#include "platform/engine/ContentError.h"
#include "platform/input/TouchInput.h"
#include "platform/ui/UiButtonLook.h"
#include "platform/ui/UiElement.h"

#include <glm/geometric.hpp>

#include <algorithm>
#include <cmath>
#include <fstream>

namespace {

using kyrtest::LevelShape;

// Four units apart on a level line: a straight stroke between them passes, and one that bends
// upwards after the first point leaves the second unreached.
const LevelShape kTwoPoints{{{-2.0f, 0.0f}, {2.0f, 0.0f}}};

class Feedback : public kyrtest::ScreenFixture {
protected:
    using Look = Kyrron::ReachedPointsLook;

    // The marker disc of the live level's target point.
    const plat::Disc& marker(std::size_t index) const {
        // at() throws on a bad index, so a level with too few points fails the test instead of
        // reading past the end.
        return *level()->points.at(index)->getComponent<plat::Disc>();
    }
    const Look& look() const { return *level()->object().getComponent<Look>(); }
    // An exact match, so a marker still blending between two colours counts as neither reached nor
    // plain.
    bool reachedColour(std::size_t index) const { return marker(index).color == look().reachedColor; }
    bool plainColour(std::size_t index) const { return marker(index).color == look().color; }
    // Frames enough for `seconds` on the fixed clock.
    void wait(float seconds) { frames(static_cast<int>(std::ceil(seconds * 60.0f))); }
    Kyrron::Celebration& celebration() { return *world.findFirst<Kyrron::Celebration>(); }
};

TEST_F(Feedback, AReachedPointPopsToTheReachedLookWhileTheStrokeHoldsItAndGoesBackWhenItFails) {
    loadLevels({kTwoPoints});
    startScreen();
    // Lets the new level's points finish popping in, so that later changes of size come from the
    // stroke.
    wait(1.0f);
    down({-2.0f, 0.0f});
    float largest = 0.0f;
    // The peak is short, so the largest radius is gathered over 15 frames, a quarter of a second.
    for (int frame = 0; frame < 15; ++frame) {
        largest = std::max(largest, marker(0).radius);
        frames(1);
    }
    EXPECT_GT(largest, look().reachedRadius * 1.05f) << "the pop overshoots the reached size";
    EXPECT_TRUE(plainColour(1));
    wait(Look::kPopSeconds);
    EXPECT_FLOAT_EQ(marker(0).radius, look().reachedRadius) << "and settles on it";
    EXPECT_TRUE(reachedColour(0));
    move({0.0f, 1.0f});
    EXPECT_TRUE(reachedColour(0)) << "reached for the rest of the stroke";
    // Lifted a unit above the line and short of the second point, so the stroke fails and the
    // first point must go back.
    up({0.0f, 1.0f});
    EXPECT_TRUE(plainColour(0)) << "the stroke ended without passing";

    down({-2.0f, 0.0f});
    move({0.0f, 0.0f});
    // The second point is reached only by the lift itself, which still counts towards the pass.
    up({2.0f, 0.0f});
    ASSERT_TRUE(level()->IsEndGame);
    wait(1.0f);
    EXPECT_TRUE(reachedColour(0) && reachedColour(1)) << "a passed level keeps them";
    EXPECT_FLOAT_EQ(marker(1).radius, look().reachedRadius);
}

TEST_F(Feedback, AFailedStrokesMissedPointsPulseInTheWarningColourAndTheReachedOnesDoNot) {
    loadLevels({kTwoPoints});
    startScreen();
    wait(1.0f);
    down({-2.0f, 0.0f});
    up({-1.0f, 1.0f});
    ASSERT_EQ(level()->missedStrokes, 1);
    // Caught a quarter of the way into the warning, while the pulse is strong.
    wait(Look::kWarningSeconds / 4.0f);
    const plat::Color pulsing = marker(1).color;
    // Red is compared with green instead of with a fixed colour, because the marker is somewhere
    // between two colours at this moment.
    EXPECT_GT(pulsing.r - pulsing.g, 0.5f) << "the missed point is near the warning colour";
    EXPECT_GT(marker(1).radius, look().radius * 1.15f);
    EXPECT_TRUE(plainColour(0)) << "the reached point is not warned";
    // By now one and a quarter warning lengths have passed, so the plain colour has to be back
    // exactly.
    wait(Look::kWarningSeconds);
    EXPECT_TRUE(plainColour(1)) << "the pulse ends";
}

TEST_F(Feedback, WaitingPointsBreatheOutOfStep) {
    loadLevels({kTwoPoints});
    startScreen();
    wait(1.0f);
    float smallest = 1e9f;
    float largest = 0.0f;
    bool apart = false;
    // Two seconds of frames, which must take in both the smallest and the largest size of a
    // breath.
    for (int frame = 0; frame < 120; ++frame) {
        frames(1);
        smallest = std::min(smallest, marker(0).radius);
        largest = std::max(largest, marker(0).radius);
        apart = apart || marker(0).radius != marker(1).radius;
        // Breathing changes the size only, so the colour must hold in every frame.
        ASSERT_TRUE(plainColour(0));
    }
    EXPECT_NEAR(smallest, look().radius * (1.0f - Look::kBreathDepth), look().radius * 0.01f);
    EXPECT_NEAR(largest, look().radius * (1.0f + Look::kBreathDepth), look().radius * 0.01f);
    EXPECT_TRUE(apart);
}

// A new level's points pop in one after another, and the level takes a touch at once: the last
// point, not shown yet, is reached by a stroke begun on the first frame.
TEST_F(Feedback, ALevelsPointsPopInOneAfterAnotherWithoutHoldingTouchesBack) {
    loadLevels({LevelShape{{{-2.0f, 0.0f}, {0.0f, 0.0f}, {2.0f, 0.0f}}}});
    startScreen();
    // Starts the level again so that the four frames below fall early in the pop-in.
    world.findFirst<Kyrron::GameManager>()->InitLevel();
    frames(4);
    EXPECT_LT(marker(0).radius, look().radius);
    EXPECT_GT(marker(0).radius, marker(1).radius);
    EXPECT_GT(marker(1).radius, marker(2).radius) << "each starts after the one before";
    down({2.0f, 0.0f});
    // The touch lands on the last marker, the smallest of the three at this moment, so reaching a
    // point doesn't depend on its drawn size.
    EXPECT_EQ(level()->pointContainInPath.size(), 1u);
    up({2.0f, 0.0f});
    wait(Look::kAppearAtMost + Look::kAppearSeconds);
    // The point is already breathing, so it may be off by the breath's depth, with one percent
    // more for rounding.
    EXPECT_NEAR(marker(2).radius, look().radius, look().radius * (Look::kBreathDepth + 0.01f));
}

// The controller hides its line at once, as the judging has it; a copy fades out in its place.
TEST_F(Feedback, AnEndedStrokeFadesOutInsteadOfVanishing) {
    loadLevels({kTwoPoints});
    startScreen();
    down({-2.0f, 0.0f});
    move({-1.0f, 1.0f});
    up({0.0f, 1.0f});
    const plat::Polyline& line = *level()->path;
    // The real line is already hidden, so what is still seen can only be the copy.
    ASSERT_FALSE(line.object().activeSelf());
    const auto& fade = *level()->object().getComponent<Kyrron::StrokeFade>();
    const plat::Polyline& copy = *fade.fading;
    ASSERT_TRUE(copy.object().activeSelf());
    EXPECT_EQ(copy.points().front(), line.points().front());
    EXPECT_EQ(copy.points().back(), line.points().back());
    // The whole colour is compared, alpha included, before any frame has faded it.
    EXPECT_EQ(copy.color, line.color) << "at full strength the frame the stroke ends";
    // Eight frames are about 0.13 s, well inside the fade, so the copy must be weaker but not
    // gone.
    frames(8);
    EXPECT_LT(copy.color.a, line.color.a);
    EXPECT_GT(copy.color.a, 0.0f);
    wait(Kyrron::StrokeFade::kSeconds);
    EXPECT_FALSE(copy.object().activeSelf()) << "gone after a third of a second";
}

TEST_F(Feedback, APassedLevelFiresEveryCannonAndTheCharactersBurstAndTheNextLevelSweepsTheConfettiAway) {
    loadLevels({kTwoPoints, kTwoPoints});
    startScreen();
    // Starts from zero, so every particle counted later comes from the pass.
    EXPECT_EQ(celebration().aliveCount(), 0u);
    level()->PassGame();
    const auto& shipped = content->celebration;
    // An assertion that stops the test, because the burst is dereferenced just below.
    ASSERT_TRUE(shipped.burst.has_value());
    // Each cannon fires the full count and the burst adds its own: two cannons of 40 and a burst
    // of 30 would give 110.
    const std::size_t burst = shipped.cannons.size() * static_cast<std::size_t>(shipped.particles.count) +
                              static_cast<std::size_t>(shipped.burst->particles.count);
    EXPECT_EQ(celebration().burst->transform().position2D(),
              level()->skeleton->transform().position2D() + glm::vec2(0.0f, shipped.burst->above))
        << "the burst comes from the character";
    EXPECT_EQ(celebration().aliveCount(), burst);
    frames(10);
    EXPECT_EQ(celebration().aliveCount(), burst) << "still flying";
    ASSERT_TRUE(clicked("Next"));
    EXPECT_EQ(celebration().aliveCount(), 0u);
}

TEST_F(Feedback, NextLooksDisabledWhileItsPanelSlidesAway) {
    loadLevels({kTwoPoints, kTwoPoints});
    startScreen();
    level()->PassGame();
    // A second and a half for the panel to arrive, so that Next is in its normal state before the
    // click.
    frames(90);
    const plat::UiButtonLook* found = nullptr;
    for (const plat::UiButtonLook* look : world.findAll<plat::UiButtonLook>()) {
        found = look->object().name() == "Next" ? look : found;
    }
    ASSERT_NE(found, nullptr);
    const plat::UiButtonLook& next = *found;
    EXPECT_EQ(next.state(), plat::UiButtonLook::State::Normal);
    ASSERT_TRUE(clicked("Next"));
    frames(1);
    EXPECT_EQ(next.state(), plat::UiButtonLook::State::Disabled);
}

// A switch shows one face at a time, the "ON" mark over the "OFF" body: the one on top goes down
// under the finger, in its own colour.
TEST_F(Feedback, TheFaceASwitchShowsGoesDownUnderAFinger) {
    loadLevels({kTwoPoints});
    startScreen();
    ASSERT_TRUE(clicked("Settings"));
    frames(30);
    const auto lookOn = [this](std::string_view name) -> const plat::UiButtonLook* {
        // The mark's object is inactive while the switch is off, so the search passes true to take
        // in inactive objects too.
        for (const plat::UiButtonLook* look : world.findAll<plat::UiButtonLook>(true)) {
            if (look->object().name() == name) {
                return look;
            }
        }
        return nullptr;
    };
    const plat::UiButtonLook* body = lookOn("Music Switch");
    const plat::UiButtonLook* mark = lookOn("Music Switch on");
    ASSERT_NE(body, nullptr);
    ASSERT_NE(mark, nullptr) << "the ON face has a look of its own";
    auto& touches = world.require<plat::TouchInput>();
    const glm::vec2 middle = body->object().getComponent<plat::UiElement>()->screenRect().center();
    // Two taps cover both faces, whichever one the switch starts on.
    for (int flip = 0; flip < 2; ++flip) {
        // Read before the touch, because the tap changes which face is on top.
        const bool on = mark->object().activeSelf();
        touches.down(1, middle);
        frames(1);
        EXPECT_EQ((on ? mark : body)->state(), plat::UiButtonLook::State::Pressed) << "on: " << on;
        touches.up(1);
        frames(1);
        EXPECT_EQ((on ? mark : body)->state(), plat::UiButtonLook::State::Normal) << "on: " << on;
        // Stops the test if nothing flipped, since the second round would then only repeat the
        // first face.
        ASSERT_NE(mark->object().activeSelf(), on) << "the tap flipped it";
    }
}

TEST_F(Feedback, TheGuideHandWalksThroughThePointsKeepingItsOffsetAndStartsOverWithEveryHint) {
    loadLevels({kTwoPoints});
    startScreen();
    level()->ShowGuide();
    plat::SceneObject& hand = *level()->guidehand;
    const auto& motion = *hand.getComponent<Kyrron::GuideHandMotion>();
    ASSERT_EQ(motion.path.size(), 2u);
    // The fixture's hand is placed at (0, 0): its offset from the first point is (2, 0).
    EXPECT_EQ(motion.path[0], glm::vec2(0.0f, 0.0f));
    // The second point (2, 0) plus the same offset of (2, 0).
    EXPECT_EQ(motion.path[1], glm::vec2(4.0f, 0.0f));
    const float start = hand.transform().position2D().x;
    frames(30);
    // Half a second at 2.5 units a second is 1.25 units, so more than one must be behind it.
    EXPECT_GT(hand.transform().position2D().x, start + 1.0f);
    // Showing the hand again is what restarts the walk, and it stands at the start without waiting
    // for a frame.
    hand.setActive(false);
    hand.setActive(true);
    EXPECT_EQ(hand.transform().position2D(), motion.path[0]);
}

TEST_F(Feedback, TheGuideHandLeavesATrailFromItsFingertipThatStartsOverWithEveryRound) {
    loadLevels({kTwoPoints});
    startScreen();
    level()->ShowGuide();
    plat::SceneObject& hand = *level()->guidehand;
    const auto& trail = *hand.getComponent<Kyrron::GuideTrail>();
    // The longest piece drawn, and where the newest one ends.
    auto drawn = [&trail] {
        // A new canvas for each call, so pieces from an earlier drawing don't count.
        kyrtest::RecordingCanvas canvas;
        trail.draw(canvas);
        float longest = 0.0f;
        for (const auto& piece : canvas.polylines) {
            longest = std::max(longest, glm::distance(piece.points.front(), piece.points.back()));
        }
        return std::pair{longest,
                         canvas.polylines.empty() ? glm::vec2(NAN) : canvas.polylines.back().points.back()};
    };
    frames(30);
    EXPECT_GT(trail.size(), 5u);
    // The fixture's hand lies (2, 0) from the fingertip, which runs along the points' line.
    EXPECT_EQ(drawn().second, hand.transform().position2D() - glm::vec2(2.0f, 0.0f));
    // A round: 4 units at 2.5 a second and a rest of 0.6 s.
    frames(132 - 30 + 3);
    // Walking takes 1.6 s and the rest 0.6 s, together 2.2 s or 132 frames, so this is three
    // frames into the second round. A piece drawn across the jump back would be about 4 units
    // long.
    EXPECT_LT(drawn().first, 0.5f) << "no line from the last point back to the first";
    EXPECT_LE(trail.size(), 4u);
}

TEST(GuideTrail, ThinsOutBehindTheFingertipAndForgetsWhatIsOlderThanItsLife) {
    Kyrron::GuideTrail trail;
    trail.life = 1.0f;
    trail.thickness = 0.2f;
    for (int i = 0; i <= 10; ++i) {
        trail.add({0.1f * static_cast<float>(i), 0.0f}, 0.1f * static_cast<float>(i));
    }
    // Eleven marks go in, at 0 to 1.0 s. The first is exactly 1.0 s old when the last arrives, and
    // an age equal to the life already counts as gone.
    ASSERT_EQ(trail.size(), 10u) << "the first mark is a life old";
    kyrtest::RecordingCanvas canvas;
    trail.draw(canvas);
    // Ten marks are joined by nine pieces, oldest first, which is why each must be thicker than
    // the one before.
    ASSERT_EQ(canvas.polylines.size(), 9u);
    for (std::size_t i = 1; i < canvas.polylines.size(); ++i) {
        EXPECT_GT(canvas.polylines[i].thickness, canvas.polylines[i - 1].thickness);
    }
    EXPECT_LE(canvas.polylines.back().thickness, 0.2f);
    EXPECT_EQ(trail.strength(trail.size() - 1), 1.0f);
    // Resting in one place: the fingertip's mark stays fresh while the rest fade away.
    trail.add({1.0f, 0.0f}, 1.5f);
    // Only 0.01 from the mark before, so it renews that mark instead of adding one; a separate
    // mark from 1.5 s would still be alive and make the size 2. The mark left at 0.9 s is 1.15 s
    // old by now and has gone.
    trail.add({1.0f, 0.01f}, 2.05f);
    EXPECT_EQ(trail.size(), 1u);
    EXPECT_EQ(trail.strength(0), 1.0f);
    trail.restart();
    EXPECT_EQ(trail.size(), 0u);
}

// A time since the walk began and the place the hand should be at then.
struct HandMoment {
    float seconds;
    glm::vec2 at;
};

class HandPath : public ::testing::TestWithParam<HandMoment> {};

// An L of two legs, 2 and 1 long, walked at 2 units a second with a rest of 0.5 s: 2 s a round.
TEST_P(HandPath, FollowsTheLegsRestsAtTheEndAndStartsOver) {
    Kyrron::GuideHandMotion motion;
    motion.path = {{0.0f, 0.0f}, {2.0f, 0.0f}, {2.0f, 1.0f}};
    motion.speed = 2.0f;
    motion.pause = 0.5f;
    // The position follows from the time alone, so no world or frames are needed here.
    const glm::vec2 at = motion.positionAt(GetParam().seconds);
    EXPECT_NEAR(at.x, GetParam().at.x, 1e-5f);
    EXPECT_NEAR(at.y, GetParam().at.y, 1e-5f);
}

// At 1.25 s the hand has gone 2.5 units: 2 along the first leg and 0.5 up the second. At 1.5 s it
// is at the end, 1.9 s falls in the rest, and 2.5 s is half a second into the next round, 1 unit
// along.
INSTANTIATE_TEST_SUITE_P(Game, HandPath,
                         ::testing::Values(HandMoment{0.0f, {0.0f, 0.0f}}, HandMoment{0.5f, {1.0f, 0.0f}},
                                           HandMoment{1.25f, {2.0f, 0.5f}}, HandMoment{1.5f, {2.0f, 1.0f}},
                                           HandMoment{1.9f, {2.0f, 1.0f}}, HandMoment{2.5f, {1.0f, 0.0f}}));

class BrokenCelebration : public kyrtest::GameFixture {};

TEST_F(BrokenCelebration, IsAContentErrorNamingTheFileAndTheEntry) {
    // Written before the levels load, so the load meets it. The temporary stream closes at the end
    // of the statement, which puts the whole text on disk first.
    std::ofstream(contentDir.path() / "effects" / "celebration.json")
        << R"({"cannons": [{"x": 0, "y": 0}], "particles": {"life": -1}})";
    try {
        loadLevels({kTwoPoints});
        // Reached only when nothing was thrown, so a silently accepted file fails the test.
        FAIL() << "the broken celebration was accepted";
    } catch (const plat::ContentError& e) {
        const std::string message = e.what();
        EXPECT_NE(message.find("celebration.json"), std::string::npos) << message;
        // The entry is named by its dotted path, which leads a content author to the negative
        // life.
        EXPECT_NE(message.find("particles.life"), std::string::npos) << message;
    }
}

} // namespace
