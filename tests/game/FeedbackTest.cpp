// What the game shows a player beyond the rules: reached points, the moving guide hand and the
// celebration of a passed level.
#include "tests/game/ScreenFixture.h"

#include "tests/platform/shapes/RecordingCanvas.h"

#include "game/Celebration.h"
#include "game/GuideHandMotion.h"
#include "game/ReachedPointsLook.h"
#include "platform/engine/ContentError.h"
#include "platform/ui/UiButtonLook.h"

#include <glm/geometric.hpp>

#include <fstream>

namespace {

using kyrtest::LevelShape;

const LevelShape kTwoPoints{{{-2.0f, 0.0f}, {2.0f, 0.0f}}};

class Feedback : public kyrtest::ScreenFixture {
protected:
    // The marker disc of the live level's target point.
    const plat::Disc& marker(std::size_t index) const {
        return *level()->points.at(index)->getComponent<plat::Disc>();
    }
    bool reached(std::size_t index) const {
        const auto& look = *level()->object().getComponent<Kyrron::ReachedPointsLook>();
        return marker(index).radius == look.reachedRadius && marker(index).color == look.reachedColor;
    }
    Kyrron::Celebration& celebration() { return *world.findFirst<Kyrron::Celebration>(); }
};

TEST_F(Feedback, APointLooksReachedWhileTheStrokeHoldsItAndBackWhenTheStrokeFails) {
    loadLevels({kTwoPoints});
    startScreen();
    EXPECT_FALSE(reached(0));
    down({-2.0f, 0.0f});
    EXPECT_TRUE(reached(0));
    EXPECT_FALSE(reached(1));
    move({0.0f, 1.0f});
    EXPECT_TRUE(reached(0)) << "reached for the rest of the stroke";
    up({0.0f, 1.0f});
    EXPECT_FALSE(reached(0)) << "the stroke ended without passing";

    down({-2.0f, 0.0f});
    move({0.0f, 0.0f});
    up({2.0f, 0.0f});
    ASSERT_TRUE(level()->IsEndGame);
    frames(3);
    EXPECT_TRUE(reached(0) && reached(1)) << "a passed level keeps them";
}

TEST_F(Feedback, APassedLevelFiresEveryCannonAndTheNextLevelSweepsTheConfettiAway) {
    loadLevels({kTwoPoints, kTwoPoints});
    startScreen();
    EXPECT_EQ(celebration().aliveCount(), 0u);
    level()->PassGame();
    const std::size_t burst = content->celebration.cannons.size() * content->celebration.particles.count;
    ASSERT_GT(burst, 0u);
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

TEST_F(Feedback, TheGuideHandWalksThroughThePointsKeepingItsOffsetAndStartsOverWithEveryHint) {
    loadLevels({kTwoPoints});
    startScreen();
    level()->ShowGuide();
    plat::SceneObject& hand = *level()->guidehand;
    const auto& motion = *hand.getComponent<Kyrron::GuideHandMotion>();
    ASSERT_EQ(motion.path.size(), 2u);
    // The fixture's hand is placed at (0, 0): its offset from the first point is (2, 0).
    EXPECT_EQ(motion.path[0], glm::vec2(0.0f, 0.0f));
    EXPECT_EQ(motion.path[1], glm::vec2(4.0f, 0.0f));
    const float start = hand.transform().position2D().x;
    frames(30);
    EXPECT_GT(hand.transform().position2D().x, start + 1.0f);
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
    ASSERT_EQ(trail.size(), 10u) << "the first mark is a life old";
    kyrtest::RecordingCanvas canvas;
    trail.draw(canvas);
    ASSERT_EQ(canvas.polylines.size(), 9u);
    for (std::size_t i = 1; i < canvas.polylines.size(); ++i) {
        EXPECT_GT(canvas.polylines[i].thickness, canvas.polylines[i - 1].thickness);
    }
    EXPECT_LE(canvas.polylines.back().thickness, 0.2f);
    EXPECT_EQ(trail.strength(trail.size() - 1), 1.0f);
    // Resting in one place: the fingertip's mark stays fresh while the rest fade away.
    trail.add({1.0f, 0.0f}, 1.5f);
    trail.add({1.0f, 0.01f}, 2.05f);
    EXPECT_EQ(trail.size(), 1u);
    EXPECT_EQ(trail.strength(0), 1.0f);
    trail.restart();
    EXPECT_EQ(trail.size(), 0u);
}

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
    const glm::vec2 at = motion.positionAt(GetParam().seconds);
    EXPECT_NEAR(at.x, GetParam().at.x, 1e-5f);
    EXPECT_NEAR(at.y, GetParam().at.y, 1e-5f);
}

INSTANTIATE_TEST_SUITE_P(Game, HandPath,
                         ::testing::Values(HandMoment{0.0f, {0.0f, 0.0f}}, HandMoment{0.5f, {1.0f, 0.0f}},
                                           HandMoment{1.25f, {2.0f, 0.5f}}, HandMoment{1.5f, {2.0f, 1.0f}},
                                           HandMoment{1.9f, {2.0f, 1.0f}}, HandMoment{2.5f, {1.0f, 0.0f}}));

class BrokenCelebration : public kyrtest::GameFixture {};

TEST_F(BrokenCelebration, IsAContentErrorNamingTheFileAndTheEntry) {
    std::ofstream(contentDir.path() / "effects" / "celebration.json")
        << R"({"cannons": [{"x": 0, "y": 0}], "particles": {"life": -1}})";
    try {
        loadLevels({kTwoPoints});
        FAIL() << "the broken celebration was accepted";
    } catch (const plat::ContentError& e) {
        const std::string message = e.what();
        EXPECT_NE(message.find("celebration.json"), std::string::npos) << message;
        EXPECT_NE(message.find("particles.life"), std::string::npos) << message;
    }
}

} // namespace
