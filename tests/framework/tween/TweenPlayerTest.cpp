/*
 * Checks tween playback and the reading of tween assets. An AnimationInfo holds the tracks, the
 * settings and the current position, and pushing it onto the runner with a root and a direction
 * makes the runner advance it once per frame. On reaching an end it raises an arrival, after which
 * the wrap mode and the arrived action decide whether it goes on. The runner works on the caller's
 * object rather than a copy, so an animation must stay alive while it is listed. The asset tests
 * write a JSON file, load it through a store and compare fields or error messages.
 */
#include "tests/support/TempDir.h"
#include "tests/support/TestWorld.h"

#include "framework/tween/TweenAsset.h"
#include "framework/tween/TweenBehavior.h"
#include "platform/engine/AssetStore.h"

#include <gmock/gmock.h>

#include <fstream>

namespace {

using ZelvoEngine::Tween::AnimationInfo;
using ZelvoEngine::Tween::ArrivedAction;
using ZelvoEngine::Tween::Direction;
using ZelvoEngine::Tween::TimeMode;
using ZelvoEngine::Tween::TweenAsset;
using ZelvoEngine::Tween::TweenBehavior;
using ZelvoEngine::Tween::WrapMode;

// Moves the root's x from 0 to 10 linearly, so x is ten times the sampled time.
plat::StoredTrack slide() {
    plat::StoredTrack track;
    track.from = glm::vec3(0.0f);
    track.to = glm::vec3(10.0f, 0.0f, 0.0f);
    track.ease = plat::Ease::Linear;
    return track;
}

struct Arrivals {
    int forward = 0;
    int back = 0;
};

class TweenPlayerTest : public kyrtest::TestWorld {
protected:
    TweenPlayerTest() {
        // A default animation lasts one second and is clamped, so x is ten times the seconds
        // played.
        animation._animations.push_back(slide());
        animation._onForwardArrived.addListener([this] { ++arrivals.forward; });
        animation._onBackArrived.addListener([this] { ++arrivals.back; });
    }

    // The next frames last `seconds` each, of real and of game time.
    void frameLength(double seconds) {
        // Also sets the time scale back to 1, so a test that wants another scale has to set it
        // after this call.
        world.setClock(std::make_unique<plat::FixedStepClock>(seconds));
        world.setTimeScale(1.0f);
    }
    float x() const { return root.transform().localPosition().x; }
    std::size_t running() const { return runner.runningAnimations.size(); }

    plat::SceneObject& root = world.createObject("Root");
    TweenBehavior& runner = *TweenBehavior::Instance();
    AnimationInfo animation;
    Arrivals arrivals;
};

TEST_F(TweenPlayerTest, AClampedRunArrivesOnceStopsAndLeavesTheRunner) {
    frameLength(0.25);
    runner.pushAnimation(animation, root, Direction::Forward);
    // Two frames of 0.25 s make half of the one-second run.
    frames(2);
    EXPECT_FLOAT_EQ(animation.normalizedTime(), 0.5f);
    EXPECT_FLOAT_EQ(x(), 5.0f);
    frames(2);
    // The state is 1 after arriving at the forward end; a later test sees -1 for the back end.
    EXPECT_EQ(animation._state, 1);
    EXPECT_EQ(arrivals.forward, 1);
    EXPECT_EQ(running(), 0u);
    EXPECT_FLOAT_EQ(x(), 10.0f);

    runner.pushAnimation(animation, root, Direction::Back);
    frames(4);
    EXPECT_FLOAT_EQ(x(), 0.0f);
    EXPECT_EQ(arrivals.back, 1);
    EXPECT_EQ(running(), 0u);

    // Pushed forward again from the end: arrives in the next frame and raises again.
    animation.normalizedTime(1.0f);
    runner.pushAnimation(animation, root, Direction::Forward);
    frames(1);
    EXPECT_EQ(arrivals.forward, 2);
    EXPECT_EQ(running(), 0u);
}

// Time left over after an end is played on in the same frame. With 0.3 s over 0.125 s there are
// 2.4 lengths: forward to 1, back to 0, then on to 0.4, raising one arrival at either end. A loop
// of 0.25 s over 0.1 s passes its end twice and stops halfway.
TEST_F(TweenPlayerTest, OneLongFrameCarriesItsTimePastTheEndsTable) {
    struct Case {
        const char* what;
        WrapMode wrap;
        float duration;
        double frame;
        Direction start;
        float position;
        Direction direction;
        int forward;
        int back;
        bool stillRunning;
    };
    // Frames of 0.3 s, at most the engine's cap; longer steps are scaled down to fit under it.
    const Case cases[] = {
        {"ping-pong start, end, start, on to 0.4", WrapMode::PingPong, 0.125f, 0.3, Direction::Forward, 0.4f,
         Direction::Forward, 1, 1, true},
        {"ping-pong from the end, back", WrapMode::PingPong, 0.125f, 0.3, Direction::Back, 0.6f,
         Direction::Back, 1, 1, true},
        {"loop twice round, to the middle", WrapMode::Loop, 0.1f, 0.25, Direction::Forward, 0.5f,
         Direction::Forward, 2, 0, true},
        {"loop backwards", WrapMode::Loop, 0.1f, 0.25, Direction::Back, 0.5f, Direction::Back, 0, 2, true},
        {"loop ending exactly on an end", WrapMode::Loop, 0.125f, 0.25, Direction::Forward, 1.0f,
         Direction::Forward, 2, 0, false},
        {"clamp stops at the end", WrapMode::Clamp, 0.1f, 0.25, Direction::Forward, 1.0f, Direction::Forward,
         1, 0, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        AnimationInfo tween;
        tween._animations.push_back(slide());
        Arrivals heard;
        tween._onForwardArrived.addListener([&] { ++heard.forward; });
        tween._onBackArrived.addListener([&] { ++heard.back; });
        tween.wrapMode = c.wrap;
        tween.arrivedAction = ArrivedAction::KeepPlaying;
        tween._duration = c.duration;
        // Starts at the end opposite to its direction, so a full length lies ahead.
        tween._normalizedTime = c.start == Direction::Forward ? 0.0f : 1.0f;
        frameLength(c.frame);
        runner.pushAnimation(tween, root, c.start);
        frames(1);
        EXPECT_NEAR(tween.normalizedTime(), c.position, 1e-5);
        EXPECT_NEAR(x(), 10.0f * c.position, 1e-4);
        EXPECT_EQ(tween.direction, c.direction);
        EXPECT_EQ(heard.forward, c.forward);
        EXPECT_EQ(heard.back, c.back);
        // A run leaves the list when it rests on the end it was heading for. That happens to the
        // loop of exactly two lengths, despite KeepPlaying.
        EXPECT_EQ(running(), c.stillRunning ? 1u : 0u);
        // The runner still refers to the local tween, which is destroyed when this pass of the
        // loop ends.
        runner.runningAnimations.clear();
    }
}

TEST_F(TweenPlayerTest, PingPongPlaysBackAndForthFrameByFrame) {
    animation.wrapMode = WrapMode::PingPong;
    animation.arrivedAction = ArrivedAction::KeepPlaying;
    frameLength(0.25);
    runner.pushAnimation(animation, root, Direction::Forward);
    std::vector<float> xs;
    for (int i = 0; i < 10; ++i) {
        world.frame();
        xs.push_back(x());
    }
    // Quarter steps are exact in floating point, so the lists can be compared directly. The ends
    // fall on frames 4 and 8, one arrival each.
    EXPECT_EQ(xs, (std::vector<float>{2.5f, 5.0f, 7.5f, 10.0f, 7.5f, 5.0f, 2.5f, 0.0f, 2.5f, 5.0f}));
    EXPECT_EQ(arrivals.forward, 1);
    EXPECT_EQ(arrivals.back, 1);
}

TEST_F(TweenPlayerTest, ArrivedActionsStopTheirOwnEndOnly) {
    animation.wrapMode = WrapMode::PingPong;
    animation.arrivedAction = ArrivedAction::StopOnBackArrived;
    frameLength(0.25);
    runner.pushAnimation(animation, root, Direction::Forward);
    // Four frames forward, four back, and four more in which nothing may move.
    frames(12);
    EXPECT_EQ(arrivals.forward, 1);
    EXPECT_EQ(arrivals.back, 1);
    EXPECT_FLOAT_EQ(x(), 0.0f) << "stopped at the start, not advanced any more";
    EXPECT_EQ(running(), 1u) << "turned forwards on arrival, so it is not where it was heading: stays listed";

    animation.arrivedAction = ArrivedAction::StopOnForwardArrived;
    // The stopped run is still listed; pushed again without this, it would be listed twice and
    // advance at double speed.
    runner.runningAnimations.clear();
    runner.pushAnimation(animation, root, Direction::Forward);
    frames(6);
    EXPECT_EQ(arrivals.forward, 2);
    EXPECT_FLOAT_EQ(x(), 10.0f);
}

TEST_F(TweenPlayerTest, ScaledTimeFollowsTheGameTimeScaleAndUnscaledDoesNot) {
    frameLength(0.25);
    // Comes after frameLength, which would otherwise undo it.
    world.setTimeScale(0.0f);
    runner.pushAnimation(animation, root, Direction::Forward);
    frames(1);
    EXPECT_FLOAT_EQ(x(), 2.5f) << "unscaled by default";
    animation.timeMode = TimeMode::Scaled;
    frames(3);
    EXPECT_FLOAT_EQ(x(), 2.5f);
    world.setTimeScale(2.0f);
    frames(1);
    // One frame of 0.25 s at scale 2 adds 0.5, taking x from 2.5 to 7.5.
    EXPECT_FLOAT_EQ(x(), 7.5f);
}

// With no length, carrying leftover time on would arrive again and again within one frame. Each
// frame allows one arrival instead, so after two frames ping-pong has reached the far end and come
// back, state -1, while the loop is still at 1.
TEST_F(TweenPlayerTest, AZeroLengthAnimationArrivesAndUsesUpTheFrame) {
    for (WrapMode wrap : {WrapMode::Loop, WrapMode::PingPong}) {
        AnimationInfo tween;
        tween._animations.push_back(slide());
        tween._duration = 0.0f;
        tween.wrapMode = wrap;
        tween.arrivedAction = ArrivedAction::KeepPlaying;
        runner.pushAnimation(tween, root, Direction::Forward);
        frames(2); // must return at all
        EXPECT_EQ(tween._state, wrap == WrapMode::Loop ? 1 : -1);
        runner.runningAnimations.clear();
    }
}

TEST_F(TweenPlayerTest, SamplingSetsClampsAndSkipsDisabledTracks) {
    animation._animations.push_back(slide());
    animation._animations.back().channel = plat::StoredTrack::Channel::LocalScale;
    // A copy of the slide aimed at the scale: if it were sampled, x scale would become 10 instead
    // of staying 1.
    animation._animations.back().enabled = false;
    // Prepares the tracks for this root, since the runner is not used here.
    animation.OnStart(root);
    animation.normalizedTime(1.7f);
    EXPECT_EQ(animation.normalizedTime(), 1.0f);
    EXPECT_FLOAT_EQ(x(), 10.0f);
    EXPECT_EQ(root.transform().localScale(), glm::vec3(1.0f));
    animation.Sample(-0.5f);
    EXPECT_FLOAT_EQ(x(), 0.0f) << "Sample does not clamp; the track holds its start before its stretch";
    // Disabled tracks are counted too.
    EXPECT_EQ(animation.animationCount(), 2);
    EXPECT_EQ(AnimationInfo().animationCount(), 0);
}

TEST_F(TweenPlayerTest, AnAnimationAppliesToAnyRootAndAHandlerMayPushAnother) {
    plat::SceneObject& other = world.createObject("Other");
    AnimationInfo second;
    second._animations.push_back(slide());
    animation._duration = 0.25f;
    // The push changes the runner's list while the runner is walking it, which must not upset the
    // pass in progress.
    animation._onForwardArrived.addListener([&] { runner.pushAnimation(second, other, Direction::Forward); });
    frameLength(0.25);
    runner.pushAnimation(animation, root, Direction::Forward);
    frames(1);
    EXPECT_FLOAT_EQ(x(), 10.0f);
    // The first run has left the list, so the one entry is the pushed animation.
    EXPECT_EQ(running(), 1u);
    EXPECT_EQ(other.transform().localPosition().x, 0.0f)
        << "pushed during the pass: first advanced next frame";
    frames(1);
    EXPECT_FLOAT_EQ(other.transform().localPosition().x, 2.5f);
    EXPECT_EQ(x(), 10.0f);
}

TEST_F(TweenPlayerTest, ARootDestroyedDuringTheRunIsLeftAloneAndTheRunEnds) {
    frameLength(0.25);
    runner.pushAnimation(animation, root, Direction::Forward);
    frames(1);
    world.destroy(root);
    // The run needs three more of these frames to arrive. It still raises its arrival and leaves
    // the list, although there is nothing left to move.
    frames(4);
    EXPECT_EQ(arrivals.forward, 1);
    EXPECT_EQ(running(), 0u);
}

TEST_F(TweenPlayerTest, PushingARunningAnimationAdvancesItTwice) {
    frameLength(0.125);
    runner.pushAnimation(animation, root, Direction::Forward);
    runner.pushAnimation(animation, root, Direction::Forward);
    frames(1);
    // Two entries for the same object advance it by 0.125 twice in one frame.
    EXPECT_FLOAT_EQ(animation.normalizedTime(), 0.25f);
}

class TweenAssetTest : public kyrtest::TestWorld {
protected:
    // Each call rewrites the file and replaces the store, so the new text is read afresh. The
    // replaced store is destroyed, so a reference from an earlier call must not be used
    // afterwards.
    TweenAsset& load(const std::string& json) {
        std::ofstream(dir.path() / "bob.json") << json;
        store = std::make_unique<plat::AssetStore>(dir.path());
        return store->load<TweenAsset>("bob");
    }

    // Declared before the store, so the directory outlives it on destruction.
    kyrtest::TempDir dir;
    std::unique_ptr<plat::AssetStore> store;
};

TEST_F(TweenAssetTest, ReadsTheAnimationAndItsTracks) {
    TweenAsset& asset = load(R"({"_animation": {"_id": "bob", "_duration": 2, "timeMode": "scaled",
        "wrapMode": "pingPong", "arrivedAction": "keepPlaying",
        "_animations": [{"target": "Ball", "to": [1, 2], "start": 0.5, "ease": "linear"},
                        {"channel": "localScale", "from": [1, 1, 1], "to": [2, 2, 2], "enabled": false}]}})");
    const AnimationInfo& a = asset._animation;
    EXPECT_EQ(a._id, "bob");
    EXPECT_EQ(a.duration(), 2.0f);
    EXPECT_EQ(a.timeMode, TimeMode::Scaled);
    EXPECT_EQ(a.wrapMode, WrapMode::PingPong);
    EXPECT_EQ(a.arrivedAction, ArrivedAction::KeepPlaying);
    ASSERT_EQ(a.animationCount(), 2);
    EXPECT_EQ(a._animations[0].target, "Ball");
    // A list of two numbers leaves z at 0, and a track without "from" keeps it unset rather than
    // zero.
    EXPECT_EQ(a._animations[0].to, glm::vec3(1, 2, 0));
    EXPECT_FALSE(a._animations[0].from);
    EXPECT_EQ(a._animations[1].channel, plat::StoredTrack::Channel::LocalScale);
    EXPECT_FALSE(a._animations[1].enabled);

    // Fields left out get their defaults; just the track list is required, and it may be empty.
    const AnimationInfo& plain = load(R"({"_animation": {"_animations": []}})")._animation;
    EXPECT_EQ(plain.duration(), 1.0f);
    EXPECT_EQ(plain.timeMode, TimeMode::Unscaled);
    EXPECT_EQ(plain.wrapMode, WrapMode::Clamp);
    EXPECT_EQ(plain.arrivedAction, ArrivedAction::StopOnEitherArrived);
}

// The message starts with the file, then gives the path to the offending value down to the list
// index, as in _animations[0].to[1]. Matching the start leaves room for more text, such as the
// rest of a list of accepted names.
TEST_F(TweenAssetTest, ABrokenFileNamesTheFileAndTheField) {
    struct Case {
        const char* json;
        const char* message;
    };
    const Case cases[] = {
        {R"({})", "entry '_animation': is missing"},
        {R"({"_animation": {}})", "entry '_animation._animations': is missing"},
        {R"({"_animation": {"wrapMode": "bounce", "_animations": []}})",
         "entry '_animation.wrapMode': \"bounce\" is not one of clamp, loop, pingPong"},
        {R"({"_animation": {"_duration": -1, "_animations": []}})",
         "entry '_animation._duration': must be 0 seconds or more"},
        {R"({"_animation": {"_animations": [{"to": [1]}]}})",
         "entry '_animation._animations[0].to': expected a list of 2 or 3 numbers"},
        {R"({"_animation": {"_animations": [{"to": [1, "a"]}]}})",
         "entry '_animation._animations[0].to[1]': expected a number"},
        {R"({"_animation": {"_animations": [{"to": [1, 0], "start": 0.8, "end": 0.5}]}})",
         "entry '_animation._animations[0].end': must lie between start and 1"},
        {R"({"_animation": {"_animations": [{"to": [1, 0], "ease": "wobble"}]}})",
         "entry '_animation._animations[0].ease': \"wobble\" is not one of linear, inQuad, outQuad"},
    };
    for (const Case& c : cases) {
        try {
            load(c.json);
            // Reached only if load did not throw, which means a broken file was accepted.
            ADD_FAILURE() << "accepted " << c.json;
        } catch (const plat::ContentError& e) {
            EXPECT_THAT(e.what(),
                        ::testing::StartsWith((dir.path() / "bob.json").string() + ": " + c.message))
                << c.json;
        }
    }
}

} // namespace
