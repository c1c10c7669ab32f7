/*
 * Drives a TrackPlayer on a panel through world frames of 1/60 s and watches its normalised time,
 * the pose it writes and its two arrival events. play() begins a run, frames advance it, and the
 * event for the end it reaches is raised once. Direction, start delay, time scale and the active
 * state all change how a run moves. sample() and stop() set poses outside that flow and raise
 * nothing.
 */
#include "tests/support/TestWorld.h"

#include "platform/tween/TrackPlayer.h"
#include "platform/tween/TrackPlayers.h"

#include <memory>

namespace {

using plat::TrackPlayer;
using plat::TweenTrack;
using Direction = plat::TrackPlayer::Direction;

class TrackPlayerTest : public kyrtest::TestWorld {
protected:
    plat::SceneObject& panel = world.createObject("panel");
    TrackPlayer& player = panel.addComponent<TrackPlayer>();
    int forwardArrivals = 0;
    int backArrivals = 0;

    // A linear scale track from 0 to 1 over `seconds`, on the player's own object.
    static TweenTrack scaleTrack(float seconds, float start = 0.0f) {
        return {.channel = TweenTrack::Channel::LocalScale,
                .from = glm::vec3(0.0f),
                .to = glm::vec3(1.0f),
                .start = start,
                .duration = seconds,
                .ease = plat::Ease::Linear};
    }
    float scale() const { return panel.transform().localScale().x; }

    // The default run is one track of 0.5 s, which is 30 frames; tests needing another timeline
    // replace the list. The handlers capture the fixture and only count, so a missing or repeated
    // arrival shows as a wrong number.
    void SetUp() override {
        player.tracks.push_back(scaleTrack(0.5f));
        player.arrivedForward().add(plat::HandlerKey(this, 1), [this] { ++forwardArrivals; });
        player.arrivedBack().add(plat::HandlerKey(this, 2), [this] { ++backArrivals; });
    }
};

TEST_F(TrackPlayerTest, ForwardRunEndsInTheFrameThatReachesItsLengthAndRaisesArrivedForwardOnce) {
    player.play();
    EXPECT_TRUE(player.isRunning());
    EXPECT_EQ(player.normalizedTime(), 0.0f);
    frames(15);
    EXPECT_NEAR(player.normalizedTime(), 0.5f, 1e-5f);
    EXPECT_NEAR(scale(), 0.5f, 1e-5f);
    // Frame 29 is still short of the end. Frame 30 must land on exactly 1, which is why the
    // comparisons after it allow no tolerance.
    frames(14);
    EXPECT_TRUE(player.isRunning());
    frames(1);
    EXPECT_FALSE(player.isRunning());
    EXPECT_EQ(player.normalizedTime(), 1.0f);
    EXPECT_EQ(scale(), 1.0f);
    frames(5);
    EXPECT_EQ(forwardArrivals, 1);
    EXPECT_EQ(backArrivals, 0);
}

// A run started on an inactive panel would be found finished-looking at its next opening.
TEST_F(TrackPlayerTest, AnInactivePlayerDoesNotStartAndStartsFromItsEndOnceActive) {
    panel.setActive(false);
    // Backward makes a wrongly accepted play() visible: it would leave the player running from 1,
    // and the later forward play() would carry on from there instead of from 0.
    player.setDirection(Direction::Backward);
    player.play();
    EXPECT_FALSE(player.isRunning());

    panel.setActive(true);
    player.setDirection(Direction::Forward);
    player.play();
    EXPECT_EQ(player.normalizedTime(), 0.0f) << "a fresh forward run, not the end of a stale backward one";
    frames(15);
    EXPECT_NEAR(scale(), 0.5f, 1e-5f);
}

TEST_F(TrackPlayerTest, BackwardRunStartsAtOneAndRaisesArrivedBackAtZero) {
    player.setDirection(Direction::Backward);
    player.play();
    EXPECT_EQ(player.normalizedTime(), 1.0f);
    frames(30);
    EXPECT_FALSE(player.isRunning());
    EXPECT_EQ(scale(), 0.0f);
    EXPECT_EQ(backArrivals, 1);
    EXPECT_EQ(forwardArrivals, 0);
}

TEST_F(TrackPlayerTest, PlayingWhileRunningKeepsTheTimeSoATurnedRunReversesWithoutAJump) {
    player.play();
    // Twelve frames of thirty reach 0.4, so the way back also takes twelve: the single frame below
    // plus eleven. The forward end is never reached, hence no forward arrival.
    frames(12);
    const float reached = player.normalizedTime();
    player.setDirection(Direction::Backward);
    player.play();
    EXPECT_EQ(player.normalizedTime(), reached);
    frames(1);
    EXPECT_LT(player.normalizedTime(), reached);
    frames(11);
    EXPECT_EQ(backArrivals, 1);
    EXPECT_EQ(forwardArrivals, 0);
}

TEST_F(TrackPlayerTest, AStartDelayHoldsTheStartPoseOfAForwardRunOnly) {
    player.startDelay = 0.25f;
    // The track is sampled directly, without the player, and leaves the scale at 0.3 / 0.5 = 0.6.
    scaleTrack(0.5f).sample(panel, 0.3f); // some pose the first step must replace
    player.play();
    // Fifteen frames use up exactly the 0.25 s delay, and the 0.5 s run starts counting after it:
    // half done at frame 30, arrived at frame 45.
    frames(15);
    EXPECT_NEAR(scale(), 0.0f, 1e-5f) << "held at the start";
    EXPECT_TRUE(player.isRunning());
    frames(15);
    EXPECT_NEAR(scale(), 0.5f, 1e-5f) << "then the run takes its own length";
    frames(15);
    EXPECT_EQ(forwardArrivals, 1);

    player.setDirection(Direction::Backward);
    player.play();
    frames(30);
    EXPECT_EQ(backArrivals, 1) << "a backward run does not wait";

    player.setDirection(Direction::Forward);
    player.play();
    // Three frames are well inside the fifteen of the delay. Turning a running player needs no
    // second play(), and with no distance covered yet the next frame already arrives back.
    frames(3);
    player.setDirection(Direction::Backward);
    frames(1);
    EXPECT_EQ(backArrivals, 2) << "turned back while waiting, it is back at once";
}

TEST_F(TrackPlayerTest, RunsOnScaledTimeAndOnlyWhileActive) {
    world.setTimeScale(0.5f);
    player.play();
    // At half speed thirty frames give 0.25 s, half of the track.
    frames(30);
    EXPECT_NEAR(player.normalizedTime(), 0.5f, 1e-5f);
    panel.setActive(false);
    // Long enough to finish the run if an inactive player still advanced. The player also drops
    // out of the active count, yet it keeps its time and resumes from it without another play().
    frames(60);
    EXPECT_NEAR(player.normalizedTime(), 0.5f, 1e-5f);
    EXPECT_EQ(world.require<plat::TrackPlayers>().activeCount(), 0u);
    panel.setActive(true);
    frames(30);
    EXPECT_EQ(forwardArrivals, 1);
}

TEST_F(TrackPlayerTest, SamplingPosesEveryTrackOnTheSharedTimelineWithoutMovingTheClock) {
    // Position 0..1 s, a value 1..2 s: each holds its end values outside its stretch.
    auto& child = panel.createChild("child");
    // Lies outside the 0 to 1 range of the track, so a callback that never ran cannot pass for a
    // result.
    float alpha = -1.0f;
    player.tracks = {{.channel = TweenTrack::Channel::LocalPosition,
                      .from = glm::vec3(0.0f),
                      .to = glm::vec3(10.0f, 0.0f, 0.0f),
                      .duration = 1.0f,
                      .ease = plat::Ease::Linear},
                     {.channel = TweenTrack::Channel::Value,
                      .target = child,
                      .from = glm::vec3(1.0f),
                      .to = glm::vec3(0.0f),
                      .start = 1.0f,
                      .duration = 1.0f,
                      .ease = plat::Ease::Linear,
                      .apply = [&](plat::SceneObject& o, float v) {
                          EXPECT_EQ(&o, &child);
                          alpha = v;
                      }}};
    // The length is where the last track ends: start 1 plus duration 1.
    EXPECT_EQ(player.length(), 2.0f);
    struct Case {
        float time, x, alpha;
    };
    // Sample times are fractions of the whole length, not seconds. 0.25 means 0.5 s, where the
    // position is half of 10 and the value track still holds its start value; 0.75 means 1.5 s,
    // where the position holds 10 and the value is halfway.
    for (const Case& c : {Case{0.0f, 0.0f, 1.0f}, Case{0.25f, 5.0f, 1.0f}, Case{0.75f, 10.0f, 0.5f},
                          Case{1.0f, 10.0f, 0.0f}}) {
        player.sample(c.time);
        EXPECT_NEAR(panel.transform().localPosition().x, c.x, 1e-5f) << c.time;
        EXPECT_NEAR(alpha, c.alpha, 1e-5f) << c.time;
    }
    EXPECT_EQ(player.normalizedTime(), 0.0f);
}

TEST_F(TrackPlayerTest, StopLeavesTheFinalPoseRewindsTheClockAndRaisesNothing) {
    player.setDirection(Direction::Backward);
    player.play();
    frames(10);
    // Ten frames backward have brought the scale to about 2/3. stop() still poses the forward end,
    // whatever the direction, so afterwards the pose is at 1 while the clock reads 0.
    player.stop();
    EXPECT_FALSE(player.isRunning());
    EXPECT_EQ(player.normalizedTime(), 0.0f);
    EXPECT_EQ(scale(), 1.0f);
    // More frames than a whole run takes, to show that nothing is still advancing.
    frames(40);
    EXPECT_EQ(scale(), 1.0f);
    EXPECT_EQ(backArrivals + forwardArrivals, 0);
}

TEST_F(TrackPlayerTest, EmptyPlayerArrivesInTheNextFrame) {
    player.tracks.clear();
    player.play();
    // With no track there is no time to cover, so one frame completes the run, and its arrival is
    // raised like that of a longer one.
    frames(1);
    EXPECT_FALSE(player.isRunning());
    EXPECT_EQ(forwardArrivals, 1);
}

TEST_F(TrackPlayerTest, CloneMovesItsOwnObjectsAndHasNoneOfTheOriginalsHandlers) {
    auto templ = plat::SceneObject::makeTemplate("panel");
    auto& mark = templ->createChild("mark");
    auto& original = templ->addComponent<TrackPlayer>();
    original.tracks.push_back({.channel = TweenTrack::Channel::LocalScale,
                               .target = mark,
                               .to = glm::vec3(2.0f),
                               .duration = 0.1f});
    // Exists only to be absent from the clone: a copied handler would act for an owner that
    // registered with the original.
    original.arrivedForward().add(plat::HandlerKey(this, 3), [] {});

    auto& copy = world.instantiate(*templ);
    auto& clonePlayer = *copy.getComponent<TrackPlayer>();
    EXPECT_EQ(clonePlayer.arrivedForward().size(), 0u);
    // The track's target must have been redirected to the mark inside the copy. If it still
    // pointed at the template's mark, the copy would stay at 1 and the template would change.
    clonePlayer.sample(1.0f);
    EXPECT_EQ(copy.findChild("mark")->transform().localScale().x, 2.0f);
    EXPECT_EQ(mark.transform().localScale().x, 1.0f);
}

} // namespace
