/*
 * Checks how a skeleton plays its animations, poses its bones and draws its slots, using a small
 * rig parsed from JSON. The fixture builds the rig, then the world, then a component that plays
 * the rig; tests start or queue animations through the component's state and step the world frame
 * by frame. At normal time scale 60 frames make one second, so the expected times and positions
 * can be worked out by hand. A parameterised suite runs timed scripts against track 0, while the
 * single tests cover posing, bone offsets, skins, cloning and unknown names. Log checks compare
 * the whole list of lines, so an extra message fails them too.
 */
#include "tests/platform/shapes/RecordingCanvas.h"
#include "tests/support/TestWorld.h"

#include "platform/skeleton/SkeletonAnimation.h"

#include <glm/gtc/constants.hpp>

#include <cmath>
#include <optional>

namespace {

// The rig is an asset: it outlives the world, so it is built before the TestWorld base.
struct TestRig {
    plat::SkeletonRig rig;
    TestRig() {
        // Three animations have only a duration, which is enough for the queue tests; "swing" also
        // moves bones. Its arm translation keys leave out x, and the expected positions below
        // count that as no movement in x.
        const auto file = nlohmann::json::parse(R"({
          "bones": [{"name": "root", "x": 1},
                    {"name": "arm", "parent": "root", "x": 2, "length": 1}],
          "slots": [{"name": "body", "bone": "root", "shape": "rect", "width": 2, "height": 1, "color": "#ff0000"},
                    {"name": "hand", "bone": "arm", "shape": "disc", "radius": 0.5, "color": "#00ff00"},
                    {"name": "stick", "bone": "arm", "shape": "line", "thickness": 0.1, "color": "#0000ff"}],
          "skins": {"grey": {"body": "#808080"}},
          "animations": {
            "long":  {"duration": 1.0},
            "half":  {"duration": 0.5},
            "short": {"duration": 0.25},
            "swing": {"duration": 1.0, "bones": {
              "root": {"rotate": [{"time": 0, "angle": 0}, {"time": 1, "angle": 90}]},
              "arm": {"scale": [{"time": 0, "x": 1, "y": 1}, {"time": 1, "x": 2, "y": 1}],
                      "translate": [{"time": 0.5, "y": 0}, {"time": 1, "y": 1}]}}}
          }
        })");
        // The log checks expect this name, not the file name given to the reader.
        rig.setAssetName("test-rig");
        rig.readFields(plat::FieldReader(file, "test-rig.json"));
    }
};

class SkeletonTest : public TestRig, public kyrtest::TestWorld {
protected:
    plat::SkeletonAnimation& skeleton =
        world.createObject("character").addComponent<plat::SkeletonAnimation>(rig);
    // Bound to the component's own state, so it must be declared after skeleton: members are
    // initialised in the order of declaration.
    plat::AnimationState& state = skeleton.state();

    // An empty track gives "-", so a script can expect "nothing playing" with the same string
    // comparison as a name.
    std::string currentName(int track = 0) const {
        const plat::TrackEntry* entry = state.current(track);
        return entry != nullptr ? entry->name() : "-";
    }
};

TEST_F(SkeletonTest, SetAnimationStartsAtOnceAndAdvancesWithGameTime) {
    ASSERT_TRUE(state.setAnimation(0, "long", true));
    const plat::TrackEntry* entry = state.current(0);
    ASSERT_NE(entry, nullptr);
    EXPECT_EQ(entry->name(), "long");
    EXPECT_TRUE(entry->loop);
    EXPECT_EQ(entry->time, 0.0);
    world.setTimeScale(0.5f);
    frames(30);
    // Half speed for 30 frames: 30 / 60 * 0.5 = 0.25 s of animation time.
    EXPECT_NEAR(state.current(0)->time, 0.25, 1e-6);
    EXPECT_EQ(state.current(1), nullptr);
}

// One scripted run: at `frame` (before it runs) do `op`; then, after `frame` frames, expect
// `expect` to be current on track 0 (optionally with its time).
struct Step {
    int frame;
    // May be empty, for a step that only checks; the runner tests it before calling.
    std::function<void(plat::AnimationState&)> op;
    std::string expect;
    // Give a time only where an animation is expected: the check dereferences the current entry,
    // which is null on an empty track.
    std::optional<double> time = std::nullopt;
};

struct QueueCase {
    const char* what;
    std::vector<Step> script;
};

// The fixture is already a gtest Test through TestWorld, so only the parameter interface is added;
// TestWithParam would bring in a second Test base.
class QueueTransitions : public SkeletonTest, public ::testing::WithParamInterface<QueueCase> {};

TEST_P(QueueTransitions, SwitchOnExactFrames) {
    int frame = 0;
    for (const Step& step : GetParam().script) {
        // Step frames count from the start of the script, so only the difference is run. They must
        // not decrease within a script. For steps at 0, 59 and 60 this runs 0, 59 and then 1
        // frame.
        frames(step.frame - frame);
        frame = step.frame;
        if (step.op) {
            // Runs before the check below and with no frame in between, so an animation set here
            // is seen at time 0.
            step.op(state);
        }
        EXPECT_EQ(currentName(), step.expect) << GetParam().what << ", after frame " << frame;
        if (step.time) {
            EXPECT_NEAR(state.current(0)->time, *step.time, 1e-5)
                << GetParam().what << ", after frame " << frame;
        }
    }
}

auto set(const char* name, bool loop) {
    // ASSERT_TRUE returns from the enclosing function, here just the lambda, so after a failure
    // the script still goes on to its check. The capture copies the pointer and not the text, so
    // name must outlive the script, as a string literal does.
    return [=](plat::AnimationState& s) { ASSERT_TRUE(s.setAnimation(0, name, loop)); };
}
auto add(const char* name, bool loop, float delay) {
    return [=](plat::AnimationState& s) { ASSERT_TRUE(s.addAnimation(0, name, loop, delay)); };
}
auto both(const std::function<void(plat::AnimationState&)>& a,
          const std::function<void(plat::AnimationState&)>& b) {
    // Capturing by value copies the two functions themselves, although they came in as references.
    // That is needed because the arguments are temporaries that are gone when the script runs.
    return [=](plat::AnimationState& s) {
        a(s);
        b(s);
    };
}

// At 60 frames a second "long" lasts 60 frames, "half" 30 and "short" 15. The loop set at frame 0
// is in its second cycle when "short" is queued at frame 40, so the switch comes at 60. A delay of
// 0.25 s adds 15 frames to the end of "long", giving 75. In the chain of three the switches fall
// at 15 and 15 + 30 = 45. A finished one-shot stays current, so "short", ended at 15, is still
// there at frame 30 and its successor counts from then. Test names use the index because the
// descriptions contain spaces and punctuation.
INSTANTIATE_TEST_SUITE_P(
    AnimationState, QueueTransitions,
    ::testing::Values(
        QueueCase{"queued behind a one-shot, delay 0",
                  {{0, both(set("long", false), add("half", true, 0)), "long"},
                   {59, nullptr, "long"},
                   {60, nullptr, "half", 0.0},
                   {90, nullptr, "half", 0.5}}},
        QueueCase{"queued behind a loop: at the end of its cycle",
                  {{0, set("half", true), "half"},
                   {40, add("short", false, 0), "half"},
                   {59, nullptr, "half"},
                   {60, nullptr, "short", 0.0},
                   {120, nullptr, "short"}}},
        QueueCase{"with a delay after the one before ends",
                  {{0, both(set("long", false), add("short", false, 0.25f)), "long"},
                   {74, nullptr, "long"},
                   {75, nullptr, "short", 0.0}}},
        QueueCase{"on an empty track: after the delay from now",
                  {{0, add("half", false, 0.5f), "-"}, {29, nullptr, "-"}, {30, nullptr, "half", 0.0}}},
        QueueCase{"a queued loop plays one cycle before the next",
                  {{0, both(set("short", false), both(add("half", true, 0), add("long", false, 0))), "short"},
                   {15, nullptr, "half", 0.0},
                   {44, nullptr, "half"},
                   {45, nullptr, "long", 0.0}}},
        QueueCase{"queued behind a one-shot that already ended: from now",
                  {{0, set("short", false), "short"},
                   {30, add("half", false, 0), "short"},
                   {31, nullptr, "half", 1.0 / 60}}},
        QueueCase{"set drops the queue",
                  {{0, both(set("short", false), add("half", false, 0)), "short"},
                   {5, set("long", false), "long", 0.0},
                   {120, nullptr, "long"}}}),
    [](const ::testing::TestParamInfo<QueueCase>& info) { return "case" + std::to_string(info.index); });

TEST_F(SkeletonTest, UnknownNamesAreLoggedAndLeaveTheTrackAsItIs) {
    state.setAnimation(0, "half", false);
    state.addAnimation(0, "short", false, 0);
    EXPECT_FALSE(state.setAnimation(0, "jump", false));
    EXPECT_FALSE(state.addAnimation(0, "jump", true, 0));
    EXPECT_EQ(currentName(), "half");
    // The count covers waiting entries only: "half" is current and "short" waits. The failed calls
    // neither replaced the one nor added to the other.
    EXPECT_EQ(state.queuedCount(0), 1u);
    EXPECT_EQ(logLines(),
              (std::vector<std::string>{"AnimationState: the rig \"test-rig\" has no animation \"jump\"",
                                        "AnimationState: the rig \"test-rig\" has no animation \"jump\""}));
}

TEST_F(SkeletonTest, BonesArePosedFromTheKeyframesAndTheObjectTransform) {
    skeleton.object().transform().setLocalPosition({10, 5, 0});
    // Object x 10, root 1 and arm 2 add up to 13.
    EXPECT_EQ(skeleton.boneWorldPosition("arm"), glm::vec2(13, 5)) << "setup pose before any animation";
    state.setAnimation(0, "swing", false);
    frames(30);
    // root turned 45 degrees; the arm's translation keys start at 0.5 s.
    const float h = std::sqrt(2.0f);
    // The root stands at (11, 5). The arm, 2 units along it and turned by 45 degrees, is off by 2
    // * cos 45 = sqrt(2) on both axes.
    EXPECT_NEAR(skeleton.boneWorldPosition("arm").x, 11 + h, 1e-4);
    EXPECT_NEAR(skeleton.boneWorldPosition("arm").y, 5 + h, 1e-4);
    frames(30);
    // The last keys: root at 90 degrees, the arm moved (2, 1) in the root's frame.
    EXPECT_NEAR(skeleton.boneWorldPosition("arm").x, 10, 1e-4);
    // A quarter turn takes the arm's (2, 1) to (-1, 2); added to the root's (11, 5) that gives
    // (10, 7).
    EXPECT_NEAR(skeleton.boneWorldPosition("arm").y, 7, 1e-4);
    frames(30);
    EXPECT_NEAR(skeleton.boneWorldPosition("arm").y, 7, 1e-4) << "a finished one-shot holds its last pose";
}

TEST_F(SkeletonTest, ABoneOffsetMovesTheBoneOnTopOfItsAnimationUntilItIsSetBack) {
    skeleton.object().transform().setLocalPosition({10, 5, 0});
    ASSERT_TRUE(skeleton.setBoneOffset("arm", {0.0f, 2.0f}));
    EXPECT_EQ(skeleton.boneWorldPosition("arm"), glm::vec2(13, 7)) << "at once, before the next frame";
    state.setAnimation(0, "swing", false);
    frames(60);
    // The animated place (10, 7) in the root's frame turned 90 degrees, and the offset turned with it.
    EXPECT_NEAR(skeleton.boneWorldPosition("arm").x, 8, 1e-4);
    // Animation and offset add up in the root's frame to (2, 1 + 2) = (2, 3), which the quarter
    // turn makes (-3, 2): (11 - 3, 5 + 2) = (8, 7).
    EXPECT_NEAR(skeleton.boneWorldPosition("arm").y, 7, 1e-4);
    ASSERT_TRUE(skeleton.setBoneOffset("arm", {0.0f, 0.0f}));
    // Setting the offset replaces the earlier one instead of adding to it, so zero brings back the
    // animated x of 10.
    EXPECT_NEAR(skeleton.boneWorldPosition("arm").x, 10, 1e-4);
    EXPECT_FALSE(skeleton.setBoneOffset("tail", {1.0f, 0.0f}));
    EXPECT_EQ(logLines(),
              (std::vector<std::string>{"SkeletonAnimation: the rig \"test-rig\" has no bone \"tail\""}));
}

TEST_F(SkeletonTest, DrawsEverySlotInOrderInTheSkinsColours) {
    state.setAnimation(0, "swing", false);
    frames(60);
    kyrtest::RecordingCanvas canvas;
    skeleton.draw(canvas);
    EXPECT_EQ(canvas.order, (std::vector<std::string>{"rect", "disc", "polyline"}));
    EXPECT_EQ(canvas.rects[0].center, glm::vec2(1, 0));
    EXPECT_NEAR(canvas.rects[0].angleDegrees, 90.0f, 1e-4);
    EXPECT_EQ(canvas.rects[0].size, glm::vec2(2, 1));
    EXPECT_EQ(canvas.rects[0].color, (plat::Color{1, 0, 0, 1}));
    // The arm is scaled 2x along its length: the disc grows, the line doubles.
    EXPECT_NEAR(canvas.discs[0].radius, 1.0f, 1e-5);
    ASSERT_EQ(canvas.polylines[0].points.size(), 2u);
    // The stick has length 1, doubled by the arm's x scale. It runs along y because the root has
    // turned by 90 degrees.
    EXPECT_NEAR(canvas.polylines[0].points[1].y - canvas.polylines[0].points[0].y, 2.0f, 1e-4);

    ASSERT_TRUE(skeleton.setSkin("grey"));
    // A skin that is not in the rig is refused and the one before it stays in use.
    EXPECT_FALSE(skeleton.setSkin("gold"));
    EXPECT_EQ(skeleton.skin(), "grey");
    skeleton.draw(canvas);
    // Index 1 is the second draw, as the canvas keeps the first. The skin recolours only "body";
    // the hand has no entry in it and keeps its own green.
    EXPECT_EQ(canvas.rects[1].color, (plat::Color{128 / 255.0f, 128 / 255.0f, 128 / 255.0f, 1}));
    EXPECT_EQ(canvas.discs[1].color, (plat::Color{0, 1, 0, 1}));
    EXPECT_EQ(logLines(),
              (std::vector<std::string>{"SkeletonAnimation: the rig \"test-rig\" has no skin \"gold\""}));
}

TEST_F(SkeletonTest, OnlyActiveSkeletonsAdvance) {
    state.setAnimation(0, "long", true);
    skeleton.object().setActive(false);
    frames(30);
    // The 30 frames spent inactive are not made up later: after 30 active ones the time is 0.5,
    // not 1.0.
    EXPECT_EQ(state.current(0)->time, 0.0);
    skeleton.object().setActive(true);
    frames(30);
    EXPECT_NEAR(state.current(0)->time, 0.5, 1e-6);

    // A clone is a skeleton of its own, advanced once per frame like the original.
    auto& copy = *world.instantiate(skeleton.object()).getComponent<plat::SkeletonAnimation>();
    frames(15);
    // The clone takes over the playback time of 0.5 s, and 15 frames add 0.25. Being advanced
    // twice a frame would add 0.5 to either of them.
    EXPECT_NEAR(copy.state().current(0)->time, 0.75, 1e-6);
    EXPECT_NEAR(state.current(0)->time, 0.75, 1e-6);
}

} // namespace
