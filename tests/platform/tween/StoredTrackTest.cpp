/*
 * Poses scene objects through a StoredTrack, which is bound to a root object and then sampled at
 * chosen times, with no frames run. The times go back as well as forwards, and the result is read
 * from the transform. A start value that was not given is state the track holds between samples
 * until reset().
 */
#include "tests/support/TestWorld.h"

#include "platform/tween/StoredTrack.h"

namespace {

class StoredTrackTest : public kyrtest::TestWorld {
protected:
    plat::SceneObject& root = world.createObject("Root");
    plat::SceneObject& ball = root.createChild("Arm").createChild("Ball");
};

TEST_F(StoredTrackTest, FindsItsTargetByPathAndPosesItOverItsStretch) {
    plat::StoredTrack track;
    track.target = "Arm/Ball";
    track.from = glm::vec3(0.0f);
    track.to = glm::vec3(4.0f, 0.0f, 0.0f);
    track.start = 0.5f;
    track.ease = plat::Ease::Linear;
    // Only the start was moved, so the stretch is 0.5 to 1: time 0.75 is halfway and gives x = 2
    // of 4.
    track.bind(root);
    const std::pair<float, float> poses[] = {
        {0.0f, 0.0f}, {0.5f, 0.0f}, {0.75f, 2.0f}, {1.0f, 4.0f}, {1.5f, 4.0f}};
    for (auto [time, x] : poses) {
        track.sample(time);
        EXPECT_FLOAT_EQ(ball.transform().localPosition().x, x) << time;
    }
    track.target = "Arm/Hand";
    track.bind(root);
    // The last pose left x at 4, and a track still bound to the ball would pull it back to 2 here.
    track.sample(0.75f);
    EXPECT_FLOAT_EQ(ball.transform().localPosition().x, 4.0f) << "a path naming no object poses nothing";
}

TEST_F(StoredTrackTest, WithoutAStartValueItStartsWhereTheTargetStoodAtTheReset) {
    plat::StoredTrack track;
    track.channel = plat::StoredTrack::Channel::LocalScale;
    track.to = glm::vec3(3.0f);
    track.ease = plat::Ease::Linear;
    track.bind(root);
    track.sample(0.5f);
    EXPECT_EQ(root.transform().localScale(), glm::vec3(2.0f)) << "from 1 to 3";
    // Moves the scale to 3, so a start value read afresh at the next sample would give 3 instead
    // of 2.
    track.sample(1.0f);
    track.sample(0.5f);
    EXPECT_EQ(root.transform().localScale(), glm::vec3(2.0f)) << "the start value is kept until a reset";
    track.reset();
    track.sample(0.5f);
    EXPECT_EQ(root.transform().localScale(), glm::vec3(2.5f)) << "from 2, where it stood at the reset, to 3";
}

} // namespace
