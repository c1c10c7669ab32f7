// How the character answers the player: eyes that follow the finger, a happy face on a pass, a
// disappointed face and a shake on a miss, around the level's own idle and success animations.
#include "tests/game/GameFixture.h"

#include "game/CharacterMood.h"

#include <glm/geometric.hpp>

#include <cmath>

namespace {

using kyrtest::LevelShape;

// One point far above the character, so no stroke near it passes by accident.
const LevelShape kHighPoint{{{0.0f, 4.0f}}};

// Starts every test with one level of a single high point and one frame already run.
class Character : public kyrtest::GameFixture {
protected:
    void SetUp() override {
        loadLevels({kHighPoint});
        startGame();
        frames(1);
    }
    plat::SkeletonAnimation& rig() const { return *level()->skeleton; }
    const Kyrron::CharacterMood& mood() const {
        return *rig().object().getComponent<Kyrron::CharacterMood>();
    }
    // A dash stands for an empty face track, so it can't be confused with an animation's name.
    std::string faceTrack() const {
        const plat::TrackEntry* entry = rig().state().current(Kyrron::CharacterMood::kFaceTrack);
        return entry != nullptr ? entry->name() : "-";
    }
    // The stroke stays about 4 units below the only point, so it ends as a miss.
    void miss() {
        down({1.0f, 0.0f});
        up({1.5f, 0.0f});
    }
    // Pressing and lifting on the only point is enough to pass.
    void pass() {
        down({0.0f, 4.0f});
        up({0.0f, 4.0f});
    }
};

TEST_F(Character, AMissMakesADisappointedFaceAndAShakeThenTheCalmFaceComesBack) {
    EXPECT_EQ(mood().face(), "calm");
    const float still = rig().boneWorldPosition("root").x;
    miss();
    ASSERT_EQ(level()->missedStrokes, 1);
    EXPECT_EQ(mood().face(), "disappointed");
    float widest = 0.0f;
    // Sampled every frame, on either side of the resting place, because a single look could catch
    // the shake as it crosses the middle.
    for (int i = 0; i < 30; ++i) {
        frames(1);
        widest = std::max(widest, std::abs(rig().boneWorldPosition("root").x - still));
    }
    EXPECT_GT(widest, 0.05f) << "it shakes";
    EXPECT_NEAR(rig().boneWorldPosition("root").x, still, 1e-4f) << "and stands still again";
    // The face outlasts the shake: the body is still after 30 frames, the face is checked as calm
    // after 70.
    frames(40);
    EXPECT_EQ(mood().face(), "calm");
    EXPECT_EQ(faceTrack(), "-") << "an ended face keys nothing any more";
    EXPECT_EQ(rig().state().current(0)->name(), "idle");
    miss();
    EXPECT_EQ(mood().face(), "disappointed") << "every miss";
}

TEST_F(Character, APassMakesAHappyFaceOverTheSuccessJumpEvenRightAfterAMiss) {
    miss();
    frames(5);
    // Taken before the pass, as the height the jump is measured from.
    const float standing = rig().boneWorldPosition("root").y;
    pass();
    ASSERT_TRUE(level()->IsEndGame);
    EXPECT_EQ(mood().face(), "happy");
    EXPECT_EQ(rig().state().current(0)->name(), Kyrron::LevelManager::kSuccessAnimation);
    frames(25);
    EXPECT_GT(rig().boneWorldPosition("root").y, standing + 0.3f)
        << "the miss's shake does not hold the jump down";
    frames(120);
    EXPECT_EQ(rig().state().current(0)->name(), Kyrron::LevelManager::kSuccessLoopAnimation);
    EXPECT_EQ(mood().face(), "happy") << "for as long as it celebrates";
}

// One place for the finger and the unit direction the eyes should turn in. With the eyes near (0,
// -1.6), a finger at (2.5, -1.6) is straight to the right, so the direction is (1, 0).
struct Gaze {
    const char* where;
    glm::vec2 finger;
    glm::vec2 direction;
};

class EyesFollow : public Character, public ::testing::WithParamInterface<Gaze> {};

// The character stands at (0, -3); its eyes are about 1.4 above its feet.
TEST_P(EyesFollow, TheFingerWhileAStrokeIsDrawnAndComeBackWhenItLifts) {
    const Gaze& gaze = GetParam();
    EXPECT_EQ(mood().look(), glm::vec2(0.0f));
    down(gaze.finger);
    frames(30);
    const glm::vec2 look = mood().look();
    // The look goes out to its full reach however far away the finger is.
    EXPECT_NEAR(glm::length(look), mood().lookReach, 1e-3f);
    // A dot product above 0.95 allows about 18 degrees of error, since the eye height is only
    // approximate.
    EXPECT_GT(glm::dot(glm::normalize(look), gaze.direction), 0.95f) << look.x << ", " << look.y;
    // Both eyes get the same offset, so they move in parallel and don't squint at a near finger.
    EXPECT_EQ(rig().boneOffset(Kyrron::CharacterMood::kLeftEye), look);
    EXPECT_EQ(rig().boneOffset(Kyrron::CharacterMood::kRightEye), look);
    up(gaze.finger);
    frames(30);
    EXPECT_LT(glm::length(mood().look()), 1e-4f);
}

// The names become part of the test names, so they may hold only letters, digits and underscores.
INSTANTIATE_TEST_SUITE_P(Game, EyesFollow,
                         ::testing::Values(Gaze{"right", {2.5f, -1.6f}, {1.0f, 0.0f}},
                                           Gaze{"left", {-2.5f, -1.6f}, {-1.0f, 0.0f}},
                                           Gaze{"above", {0.0f, 2.0f}, {0.0f, 1.0f}},
                                           Gaze{"below", {0.0f, -4.8f}, {0.0f, -1.0f}}),
                         [](const auto& info) { return std::string(info.param.where); });

} // namespace
