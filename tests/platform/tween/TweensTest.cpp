/*
 * Runs float tweens and sequences in a world stepping 1/60 s per frame and compares both values
 * and the frames in which callbacks fire. play() writes at most a start value and returns an id;
 * the rest happens as frames advance, in step order within a sequence. Ids serve to ask about a
 * tween or kill it, and stay harmless once it has ended. A tween or sequence may be tied to a
 * target, whose destruction ends it silently.
 */
#include "tests/support/TestWorld.h"

#include "platform/tween/Tweens.h"

#include <string>
#include <vector>

using plat::Ease;
using plat::FloatTween;
using plat::TweenSequence;

namespace {

// Has no behaviour of its own; it is a component to tie tweens to and then destroy.
struct Target : plat::Clonable<Target> {};

class TweensTest : public kyrtest::TestWorld {
protected:
    plat::Tweens& tweens = world.require<plat::Tweens>();
    float value = 0.0f;
    int sets = 0;
    std::vector<std::string> events;

    // Counts calls as well as storing the value, so a test can tell a setter that was not called
    // from one that wrote the same value again. The lambda refers to the fixture, which must
    // outlive the tween.
    std::function<void(float)> setter() {
        return [this](float v) {
            value = v;
            ++sets;
        };
    }
    std::function<float()> getter() {
        return [this] { return value; };
    }
    // Records what happened in which frame ("name@frame").
    std::function<void()> mark(const std::string& name) {
        return [this, name] { events.push_back(name + "@" + std::to_string(world.time().frameCount)); };
    }
};

TEST_F(TweensTest, StartValueAtOnceEndValueInTheFrameThatReachesTheDuration) {
    const plat::SlotId id = tweens.play({.setter = setter(),
                                         .from = 2.0f,
                                         .to = 10.0f,
                                         .duration = 0.5f,
                                         .ease = Ease::Linear,
                                         .onComplete = mark("done")});
    EXPECT_EQ(value, 2.0f);
    EXPECT_EQ(sets, 1);
    // Half a second is thirty frames, so this stops one short of the end.
    frames(29);
    EXPECT_LT(value, 10.0f);
    EXPECT_TRUE(tweens.isPlaying(id));
    EXPECT_TRUE(events.empty());
    frames(1);
    EXPECT_EQ(value, 10.0f);
    EXPECT_FALSE(tweens.isPlaying(id));
    frames(10);
    EXPECT_EQ(events, (std::vector<std::string>{"done@30"}));
    // One call inside play() and one for each of the thirty frames; the ten frames after the end
    // add none.
    EXPECT_EQ(sets, 31);
}

TEST_F(TweensTest, WithoutFromTheGetterIsReadWhenTheTweenBeginsAfterItsDelay) {
    value = 5.0f;
    tweens.play({.getter = getter(), .setter = setter(), .to = 0.0f, .duration = 0.25f, .delay = 0.25f});
    EXPECT_EQ(sets, 0);
    // The delay lasts fifteen frames. The value changes after ten of them, so a start value read
    // inside play() would be 5, not 8.
    frames(10);
    value = 8.0f; // someone else moves the value while the tween waits
    frames(5);
    EXPECT_NEAR(value, 8.0f, 1e-4) << "begins at the end of the delay, from the value it finds";
    frames(1);
    // Out-quad leaves (1 - t) squared of the way to go. With t = 1/15 and a run from 8 to 0 that
    // is 8 * (14/15)^2, about 6.97.
    EXPECT_NEAR(value, 8.0f * (14.0f / 15) * (14.0f / 15), 1e-3) << "one frame of fifteen, out-quad";
    frames(14);
    EXPECT_EQ(value, 0.0f);
}

TEST_F(TweensTest, ZeroDurationSetsTheEndValueAtTheNextAdvance) {
    tweens.play({.setter = setter(), .from = 1.0f, .to = 4.0f, .duration = 0.0f, .onComplete = mark("done")});
    EXPECT_EQ(value, 1.0f);
    EXPECT_TRUE(events.empty()) << "nothing but the start value runs inside play()";
    frames(1);
    EXPECT_EQ(value, 4.0f);
    EXPECT_EQ(events, (std::vector<std::string>{"done@1"}));
}

struct EaseCase {
    const char* name;
    Ease ease;
    // Expected value at half the duration for a run from 0 to 1; it may lie above 1 for a curve
    // that overshoots.
    float midpoint;
};

class EaseMidpoint : public TweensTest, public ::testing::WithParamInterface<EaseCase> {};

TEST_P(EaseMidpoint, HalfwayValue) {
    tweens.play({.setter = setter(), .from = 0.0f, .to = 1.0f, .duration = 0.5f, .ease = GetParam().ease});
    // Fifteen of thirty frames put the time at exactly one half. For example, InQuad gives 0.5 *
    // 0.5 = 0.25 and OutCubic gives 1 - 0.5^3 = 0.875. The second half checks that the end value
    // is exact, also for OutBack, which is beyond it at the midpoint.
    frames(15);
    EXPECT_NEAR(value, GetParam().midpoint, 1e-4);
    frames(15);
    EXPECT_EQ(value, 1.0f);
}

// The last argument turns each row's name into the test's name, so names must be unique and use
// only letters, digits and underscores.
INSTANTIATE_TEST_SUITE_P(Curves, EaseMidpoint,
                         ::testing::Values(EaseCase{"Linear", Ease::Linear, 0.5f},
                                           EaseCase{"InQuad", Ease::InQuad, 0.25f},
                                           EaseCase{"OutQuad", Ease::OutQuad, 0.75f},
                                           EaseCase{"InOutQuad", Ease::InOutQuad, 0.5f},
                                           EaseCase{"InCubic", Ease::InCubic, 0.125f},
                                           EaseCase{"OutCubic", Ease::OutCubic, 0.875f},
                                           EaseCase{"InOutCubic", Ease::InOutCubic, 0.5f},
                                           EaseCase{"InOutSine", Ease::InOutSine, 0.5f},
                                           EaseCase{"OutBack", Ease::OutBack, 1.0876975f}),
                         [](const ::testing::TestParamInfo<EaseCase>& info) { return info.param.name; });

TEST_F(TweensTest, DefaultEaseIsOutQuadAndEveryCurveRunsFromZeroToOne) {
    EXPECT_EQ(FloatTween{}.ease, Ease::OutQuad);
    // The curves are listed by hand: a new one has to be added here and to the midpoint table to
    // be covered.
    for (Ease ease : {Ease::Linear, Ease::InQuad, Ease::OutQuad, Ease::InOutQuad, Ease::InCubic,
                      Ease::OutCubic, Ease::InOutCubic, Ease::InOutSine, Ease::OutBack}) {
        EXPECT_NEAR(plat::applyEase(ease, 0.0f), 0.0f, 1e-6) << static_cast<int>(ease);
        EXPECT_NEAR(plat::applyEase(ease, 1.0f), 1.0f, 1e-6) << static_cast<int>(ease);
    }
}

TEST_F(TweensTest, ScaledTweensFollowTheTimeScaleUnscaledOnesDoNot) {
    // At half speed 0.5 s of scaled time takes sixty frames, while the unscaled tween still ends
    // after thirty.
    world.setTimeScale(0.5f);
    float real = 0.0f;
    tweens.play(
        {.setter = setter(), .from = 0.0f, .to = 1.0f, .duration = 0.5f, .onComplete = mark("scaled")});
    tweens.play({.setter = [&](float v) { real = v; },
                 .from = 0.0f,
                 .to = 1.0f,
                 .duration = 0.5f,
                 .unscaled = true,
                 .onComplete = mark("unscaled")});
    frames(60);
    EXPECT_EQ(events, (std::vector<std::string>{"unscaled@30", "scaled@60"}));
    EXPECT_EQ(value, 1.0f);
    EXPECT_EQ(real, 1.0f);
}

TEST_F(TweensTest, DestroyedTargetEndsTheTweenWithoutEffect) {
    auto& target = world.createObject("dot").addComponent<Target>();
    const plat::SlotId id = tweens.play({.setter = setter(),
                                         .from = 0.0f,
                                         .to = 1.0f,
                                         .duration = 0.5f,
                                         .target = target,
                                         .onComplete = mark("done")});
    frames(10);
    const int setsBefore = sets;
    // Destroys the whole object that carries the target; the sequence test below destroys only the
    // component. Both must end what is tied to it.
    world.destroy(target.object());
    frames(30);
    EXPECT_EQ(sets, setsBefore);
    EXPECT_TRUE(events.empty());
    EXPECT_FALSE(tweens.isPlaying(id));
}

TEST_F(TweensTest, DestroyedTargetEndsASequenceBeforeItsNextStep) {
    auto& target = world.createObject("source").addComponent<Target>();
    TweenSequence fade;
    fade.target = target;
    fade.appendInterval(0.25f).appendCallback(mark("switched off"));
    fade.onComplete = mark("done");
    tweens.play(std::move(fade));
    // The interval ends at frame 15, so the target goes while the sequence is still waiting. The
    // thirty frames that follow pass the moment when the callback would have run.
    frames(10);
    world.destroy(target);
    frames(30);
    EXPECT_TRUE(events.empty());
    EXPECT_EQ(tweens.playingCount(), 0u);
}

TEST_F(TweensTest, KillStopsWhereItStandsAndIgnoresStaleIds) {
    const plat::SlotId id = tweens.play(
        {.setter = setter(), .from = 0.0f, .to = 1.0f, .duration = 0.5f, .onComplete = mark("done")});
    frames(10);
    const float at = value;
    // Killing neither jumps to the end value nor calls onComplete; the value stays where frame 10
    // left it.
    tweens.kill(id);
    frames(30);
    EXPECT_EQ(value, at);
    EXPECT_TRUE(events.empty());
    EXPECT_FALSE(tweens.isPlaying(id));

    // The freed slot is reused; the old id must not reach the new tween.
    const plat::SlotId next = tweens.play({.setter = setter(), .from = 0.0f, .to = 1.0f, .duration = 0.5f});
    tweens.kill(id);
    // A default id refers to no tween, so callers may kill an id they never filled in.
    tweens.kill(plat::SlotId{});
    EXPECT_TRUE(tweens.isPlaying(next));
}

TEST_F(TweensTest, SequencePlaysStepsInOrderOnExactFrames) {
    TweenSequence sequence;
    sequence.appendInterval(0.5f)
        .appendCallback(mark("a"))
        .append({.setter = setter(), .from = 3.0f, .to = 1.0f, .duration = 0.25f, .ease = Ease::Linear})
        .appendCallback(mark("b"))
        .appendInterval(0.25f)
        .appendCallback(mark("c"));
    sequence.onComplete = mark("complete");
    tweens.play(std::move(sequence));
    EXPECT_EQ(sets, 0) << "a tween after a wait takes its start value when it begins";
    // The wait ends at frame 30, and the same frame runs callback "a" and begins the tween, which
    // writes its start value 3. Steps without a duration cost no frame of their own.
    frames(30);
    EXPECT_EQ(events, (std::vector<std::string>{"a@30"}));
    EXPECT_NEAR(value, 3.0f, 1e-4);
    frames(15);
    EXPECT_EQ(value, 1.0f);
    // Goes to frame 75, past the end at 60, to show that "c" and the completion come in the same
    // frame and only once.
    frames(30);
    EXPECT_EQ(events, (std::vector<std::string>{"a@30", "b@45", "c@60", "complete@60"}));
}

TEST_F(TweensTest, StepsShorterThanAFrameCarryTheRestOfTheFrameOn) {
    TweenSequence sequence;
    // Twenty waits of 0.025 s make 0.5 s, or thirty frames. If each wait were rounded up to whole
    // frames it would take two, and the callback would come at frame 40.
    for (int i = 0; i < 20; ++i) {
        sequence.appendInterval(0.025f); // a frame and a half each
    }
    sequence.appendCallback(mark("half a second"));
    tweens.play(std::move(sequence));
    frames(40);
    EXPECT_EQ(events, (std::vector<std::string>{"half a second@30"}));
}

TEST_F(TweensTest, TweenOnCompleteRunsAsAStepOfTheSequence) {
    TweenSequence sequence;
    sequence
        .append(
            {.setter = setter(), .from = 0.0f, .to = 1.0f, .duration = 0.25f, .onComplete = mark("tween")})
        .appendCallback(mark("after"));
    tweens.play(std::move(sequence));
    frames(20);
    // The tween's own completion comes before the next step, and both fall in the frame that ends
    // the tween.
    EXPECT_EQ(events, (std::vector<std::string>{"tween@15", "after@15"}));
}

TEST_F(TweensTest, CallbacksMayKillTheirOwnSequenceOrPlayNewTweens) {
    // The callback captures this by reference because the id is known only once play() returns.
    // That works because the callback waits 0.1 s and so cannot run inside play().
    plat::SlotId self;
    TweenSequence sequence;
    sequence.appendInterval(0.1f)
        .appendCallback([&] {
            events.push_back("kill");
            tweens.kill(self);
        })
        .appendCallback(mark("never"));
    self = tweens.play(std::move(sequence));

    float other = -1.0f;
    TweenSequence starter;
    starter.appendCallback([&] {
        tweens.play({.setter = [&](float v) { other = v; }, .from = 0.0f, .to = 1.0f, .duration = 0.5f});
    });
    tweens.play(std::move(starter));
    // The starter's callback runs in this frame, not inside play(). The tween it creates is not
    // advanced in the same frame, so its thirty frames end at frame 31.
    frames(1);
    EXPECT_EQ(other, 0.0f) << "played from a callback: start value at once, moving from the next frame";
    frames(29);
    EXPECT_LT(other, 1.0f);
    frames(1);
    EXPECT_EQ(other, 1.0f);
    EXPECT_EQ(events, (std::vector<std::string>{"kill"}));
    // The killed sequence, the finished starter and the tween it played must all have left the
    // list.
    EXPECT_EQ(tweens.playingCount(), 0u);
}

} // namespace
