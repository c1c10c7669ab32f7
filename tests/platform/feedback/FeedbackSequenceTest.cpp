/*
 * Checks a component that runs a list of actions, some after a delay, by recording the frame in
 * which each one ran.
 */
#include "tests/support/TestWorld.h"

#include "platform/feedback/FeedbackSequence.h"

#include <string>
#include <vector>

namespace {

class FeedbackSequenceTest : public kyrtest::TestWorld {
protected:
    plat::SceneObject& button = world.createObject("button");
    plat::FeedbackSequence& feedback = button.addComponent<plat::FeedbackSequence>();
    std::vector<std::string> ran;

    std::function<void()> mark(const std::string& name) {
        // The name is captured by copy because the action is kept in the steps and runs long after
        // mark() has returned.
        return [this, name] { ran.push_back(name + "@" + std::to_string(world.time().frameCount)); };
    }

    void SetUp() override {
        feedback.steps = {
            {.action = mark("flash")}, {.action = mark("pop")}, {.delay = 0.1f, .action = mark("shake")}};
    }
};

TEST_F(FeedbackSequenceTest, StepsRunInOrderUndelayedOnesAtOnceDelayedOnesAfterTheirWait) {
    feedback.play();
    EXPECT_EQ(ran, (std::vector<std::string>{"flash@0", "pop@0"}));
    EXPECT_TRUE(feedback.isPlaying());
    // A delay of 0.1 s is 6 frames of 1/60 s, so five frames are not enough.
    frames(5);
    EXPECT_EQ(ran.size(), 2u);
    frames(1);
    EXPECT_EQ(ran.back(), "shake@6");
    EXPECT_FALSE(feedback.isPlaying());
}

TEST_F(FeedbackSequenceTest, PlayingAgainRestartsFromTheFirstStep) {
    feedback.play();
    frames(3);
    feedback.play();
    frames(10);
    // The shake due at frame 6 is dropped by the restart at frame 3; the new one comes at 3 + 6 =
    // 9.
    EXPECT_EQ(ran, (std::vector<std::string>{"flash@0", "pop@0", "flash@3", "pop@3", "shake@9"}));
}

TEST_F(FeedbackSequenceTest, DeactivationEndsTheRunAndAnInactiveSequenceDoesNotPlay) {
    feedback.play();
    button.setActive(false);
    frames(10);
    // The button is still inactive, so this call must add no steps.
    feedback.play();
    frames(10);
    EXPECT_EQ(ran, (std::vector<std::string>{"flash@0", "pop@0"}));
    EXPECT_FALSE(feedback.isPlaying());
}

} // namespace
