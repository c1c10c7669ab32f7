/*
 * Drives a level with scripted touches and checks what a stroke does to it: which samples are
 * stored, which target points are captured, and whether the lift passes the level or counts as a
 * miss. A test loads one level through play, moves the finger with down, move and up, and reads
 * the level's own fields after the calls. Positions are world units at 128 design pixels to the
 * unit, so the distances near a limit are chosen as whole pixels. StrokeOverUi adds a screen-wide
 * control that can be put up or taken away in the middle of a stroke.
 */
#include "tests/game/GameFixture.h"
#include "tests/support/CaseName.h"

#include "platform/engine/SceneObject.h"
#include "platform/shapes/Polyline.h"
#include "platform/ui/UiElement.h"

namespace {

using kyrtest::LevelShape;

class Stroke : public kyrtest::GameFixture {
protected:
    // Loads the one shape and starts the game before it looks the level up, so the returned
    // reference is to the running level and a test can read its state after each touch.
    Kyrron::LevelManager& play(const LevelShape& shape) {
        loadLevels({shape});
        startGame();
        return *level();
    }
};

// The two cases stand on either side of the limit: a stroke of 100 samples through both points
// passes, one of 101 fails although it reaches the same points.
struct SampleCase {
    int samples;
    bool passes;
};

// GoogleTest finds this by argument lookup, so it must stay in the namespace of SampleCase;
// without it a failure would show the raw bytes of the struct.
void PrintTo(const SampleCase& c, std::ostream* os) {
    *os << c.samples << " samples";
}

// WithParamInterface is mixed in here and not in Stroke, because Stroke also serves the plain
// TEST_F cases, which have no parameter.
class StrokeLength : public Stroke, public ::testing::WithParamInterface<SampleCase> {};

TEST_P(StrokeLength, AtMostOneHundredStoredSamplesPass) {
    auto& lvl = play({{{-2.0f, 0.0f}, {2.0f, 0.0f}}});
    stroke({-2.0f, 0.0f}, {2.0f, 0.0f}, GetParam().samples);
    EXPECT_EQ(lvl.IsEndGame, GetParam().passes);
    EXPECT_EQ(endGameRaises, GetParam().passes ? 1 : 0);
    EXPECT_EQ(lvl.indexPath, 0) << "every processed finger-up resets the count";
    EXPECT_EQ(lvl.missedStrokes, GetParam().passes ? 0 : 1);
}

INSTANTIATE_TEST_SUITE_P(Game, StrokeLength, ::testing::Values(SampleCase{100, true}, SampleCase{101, false}),
                         kyrtest::CaseName());

// The target sits far off in a corner so that no capture interferes. The distance is measured from
// the last stored sample: the second move is 5 pixels from the origin, 5 / 128 = 0.0390625, and
// becomes the new cacheLastPoint.
TEST_F(Stroke, SamplingNeedsMoreThanTheMinimumDistance) {
    auto& lvl = play({{{2.5f, 4.5f}}});
    down({0.0f, 0.0f});
    EXPECT_EQ(lvl.indexPath, 1) << "the first sample is always stored";
    move({0.015625f, 0.0f}); // 2 pixels: below 0.02
    EXPECT_EQ(lvl.indexPath, 1);
    move({0.0390625f, 0.0f}); // 5 pixels from the stored sample: above 0.02
    EXPECT_EQ(lvl.indexPath, 2);
    EXPECT_EQ(lvl.cacheLastPoint, glm::vec2(0.0390625f, 0.0f));
}

TEST_F(Stroke, PointExactlyAtTheRadiusIsNotCapturedJustInsideIs) {
    // 0.5 world units is 64 design pixels exactly, so the distance is exactly the radius.
    auto& lvl = play({{{0.0f, 0.0f}}, 0.5f});
    // The later positions lie farther from the point than this one, so the whole stroke comes no
    // nearer than exactly 0.5 and ends as a miss.
    down({0.5f, 0.0f});
    move({0.5f, 0.5f});
    up({0.5f, 0.5f});
    EXPECT_TRUE(lvl.pointContainInPath.empty());
    EXPECT_FALSE(lvl.IsEndGame);

    // 63 / 128 = 0.4921875, which is inside the radius. The capture is already there on the
    // finger-down, before the lift judges the stroke.
    down({0.4921875f, 0.0f}); // one pixel closer
    EXPECT_EQ(lvl.pointContainInPath.size(), 1u);
    up({0.4921875f, 0.0f});
    EXPECT_TRUE(lvl.IsEndGame);
}

// The radius of 0.3 is 38.4 pixels. The finger goes from 40 pixels to 38, so it crosses the radius
// in a step too short to store. If capture were tied to stored samples, a slow finger could reach
// a point without getting it.
TEST_F(Stroke, CaptureLooksAtEveryFrameEvenWithoutAStoredSample) {
    auto& lvl = play({{{0.0f, 0.0f}, {2.5f, 4.5f}}, 0.3f});
    down({0.3125f, 0.0f}); // 40 pixels: outside the radius
    EXPECT_TRUE(lvl.pointContainInPath.empty());
    move({0.296875f, 0.0f}); // 2 pixels on: too close to store a sample, but inside the radius
    EXPECT_EQ(lvl.indexPath, 1);
    EXPECT_EQ(lvl.pointContainInPath.size(), 1u);
}

TEST_F(Stroke, LevelWithoutTargetPointsPassesOnAShortStroke) {
    auto& lvl = play({{{1.0f, 1.0f}}});
    // Emptied after the level has started, so the lift finds no point left to demand; 100 samples
    // is the longest stroke that can still pass.
    lvl.points.clear();
    stroke({-2.0f, 0.0f}, {2.0f, 0.0f}, 100);
    EXPECT_TRUE(lvl.IsEndGame);
}

// A single stored sample is enough: the judgement asks for the points and the upper limit on
// samples, not for a least length.
TEST_F(Stroke, TapOnAOnePointLevelPasses) {
    auto& lvl = play({{{1.0f, 1.0f}}});
    down({1.0f, 1.0f});
    up({1.0f, 1.0f});
    EXPECT_TRUE(lvl.IsEndGame);
}

// Once the level is passed, a new finger-down must not restart the count or show the line again,
// and the skeleton stays on the animation the pass has set.
TEST_F(Stroke, PassedLevelIgnoresStrokesAndKeepsTheLineHidden) {
    auto& lvl = play({{{1.0f, 1.0f}}});
    down({1.0f, 1.0f});
    up({1.0f, 1.0f});
    down({-1.0f, -1.0f});
    move({0.0f, 0.0f});
    EXPECT_EQ(lvl.indexPath, 0);
    EXPECT_FALSE(lvl.path->object().activeSelf());
    EXPECT_EQ(lvl.skeleton->state().current(0)->name(), "action_2");
}

class StrokeOverUi : public Stroke {
protected:
    void coverScreen() {
        // The element is larger than the design screen in both directions, so a touch at whatever
        // position the tests use lands on it.
        auto& element = world.createObject("ui").addComponent<plat::UiElement>();
        element.size = {4000.0f, 4000.0f};
        blocker = element.object();
    }
    void uncover() {
        // The frame after the destroy lets the world settle without the control before the test
        // sends its next touch.
        world.destroy(*blocker);
        world.frame();
    }
    plat::Ref<plat::SceneObject> blocker;
};

// Both points are captured before the control appears, so an ordinary lift here would pass the
// level. The lift over the control has to clean up as a judged one does, but without a pass or a
// miss.
TEST_F(StrokeOverUi, ALiftOverAControlEndsTheStrokeUnjudgedAndLeavesNothingForTheNext) {
    auto& lvl = play({{{-1.0f, 0.0f}, {1.0f, 0.0f}}});
    down({-1.0f, 0.0f});
    move({0.0f, 0.0f});
    move({1.0f, 0.0f});
    coverScreen();
    up({1.0f, 0.0f});
    EXPECT_FALSE(lvl.IsEndGame) << "not judged";
    EXPECT_EQ(lvl.indexPath, 0);
    EXPECT_EQ(lvl.drawPath, std::vector<glm::vec2>(lvl.drawPath.size(), glm::vec2(0.0f)));
    EXPECT_FALSE(lvl.path->object().activeSelf()) << "the line is hidden";
    EXPECT_TRUE(lvl.pointContainInPath.empty());
    EXPECT_EQ(lvl.missedStrokes, 0) << "a stroke ended unjudged is no miss";
    uncover();

    down({-1.0f, 0.0f}); // the next stroke counts from its own first sample and can pass
    EXPECT_EQ(lvl.indexPath, 1);
    move({1.0f, 0.0f});
    up({1.0f, 0.0f});
    EXPECT_TRUE(lvl.IsEndGame);
}

// What counts is where the finger went down, not where it is now. The later moves cross both
// points with the control gone, and still nothing is stored or captured, because the stroke was
// turned away at its start.
TEST_F(StrokeOverUi, AFingerDownOnAControlStartsNoStrokeWhereverItMovesAfter) {
    auto& lvl = play({{{-1.0f, 0.0f}, {1.0f, 0.0f}}});
    down({-1.0f, 0.0f}); // a tap on the first point: not all points, not passed, but captured
    up({-1.0f, 0.0f});
    ASSERT_EQ(lvl.pointContainInPath.size(), 1u) << "a miss keeps what it reached until the next stroke";
    EXPECT_EQ(lvl.missedStrokes, 1);
    coverScreen();
    down({2.0f, 2.0f});
    EXPECT_TRUE(lvl.pointContainInPath.empty()) << "the old captures are gone";
    uncover();
    move({1.0f, 0.0f});
    move({-1.0f, 0.0f});
    EXPECT_EQ(lvl.indexPath, 0) << "it draws nothing";
    EXPECT_FALSE(lvl.path->object().activeSelf());
    up({-1.0f, 0.0f});
    EXPECT_FALSE(lvl.IsEndGame) << "a stroke through every point that began on a control";
}

// With five slots, the part of the buffer not yet reached repeats the newest sample, so the line
// has no tail running to a stale position.
TEST_F(Stroke, BufferFollowsTheFingerAndScrollsFromTheLastSlot) {
    auto& lvl = play({{{2.5f, 4.5f}}, 0.5f, 5});
    const glm::vec2 a{0.0f, 0.0f}, b{0.25f, 0.0f}, c{0.5f, 0.0f}, d{0.75f, 0.0f}, e{1.0f, 0.0f},
        f{1.25f, 0.0f};
    down(a);
    EXPECT_EQ(lvl.drawPath, (std::vector<glm::vec2>{a, a, a, a, a}));
    move(b);
    EXPECT_EQ(lvl.drawPath, (std::vector<glm::vec2>{a, b, b, b, b}));
    move(c);
    move(d);
    EXPECT_EQ(lvl.drawPath, (std::vector<glm::vec2>{a, b, c, d, d}));
    // The shift runs first and then the last slot is written: {a, b, c, d, d} becomes {b, c, d, d,
    // e}. The copy of d that filled the last slot moves along, so d stands twice until it scrolls
    // out.
    move(e); // index 4 = maxPoint - 1: the buffer scrolls already
    EXPECT_EQ(lvl.drawPath, (std::vector<glm::vec2>{b, c, d, d, e}));
    move(f);
    EXPECT_EQ(lvl.drawPath, (std::vector<glm::vec2>{c, d, d, e, f}));
    const auto line = lvl.path->points();
    ASSERT_EQ(line.size(), 5u);
    EXPECT_EQ(glm::vec2(line[4]), f);
    up(f);
    EXPECT_EQ(lvl.drawPath, std::vector<glm::vec2>(5, glm::vec2(0.0f)));
}

TEST_F(Stroke, DefaultBufferScrollsFromThe300thSample) {
    auto& lvl = play({{{2.5f, 4.5f}}});
    const glm::vec2 first{-2.5f, -2.0f};
    down(first);
    // Steps of 3 pixels (0.0234 units, just over the sampling distance), in rows of 200.
    auto at = [&](int i) {
        // A row is 200 steps of 0.0234375, about 4.7 units, so the samples turn back to the left
        // before they run far off to the side. The jump to a new row is longer than a step but is
        // still one sample.
        const int row = i / 200;
        return first + 0.0234375f * glm::vec2(float(i % 200), float(row));
    };
    // The finger-down stored the first sample and these 298 moves add the rest, 299 in all, which
    // leaves the buffer one sample short of scrolling.
    for (int i = 1; i < 299; ++i) {
        move(at(i));
    }
    EXPECT_EQ(lvl.indexPath, 299);
    EXPECT_EQ(lvl.drawPath.front(), first);
    move(at(299)); // the 300th sample
    EXPECT_EQ(lvl.indexPath, 300);
    EXPECT_EQ(lvl.drawPath.front(), at(1)) << "the oldest sample is dropped";
    EXPECT_EQ(lvl.drawPath.back(), at(299));
    EXPECT_EQ(lvl.path->points().size(), 300u);
}

// A forced pass is not held back by IsEndGame, unlike a stroke on a passed level: the second raise
// announces the end of the game again.
TEST_F(Stroke, ForcePassTwiceRepeatsEverything) {
    auto& lvl = play({{{1.0f, 1.0f}}});
    content->forcePassLevel.Raise();
    content->forcePassLevel.Raise();
    EXPECT_TRUE(lvl.IsEndGame);
    EXPECT_EQ(endGameRaises, 2);
}

TEST_F(Stroke, HintTwiceMakesTwoDotsPerPointAndPassingRemovesThem) {
    auto& lvl = play({{{-1.0f, 0.0f}, {1.0f, 0.0f}}});
    content->showGuideEvent.Raise();
    content->showGuideEvent.Raise();
    ASSERT_EQ(lvl.dots.size(), 4u);
    EXPECT_EQ(lvl.dots[1]->transform().position2D(), glm::vec2(1.0f, 0.0f));
    EXPECT_TRUE(lvl.guidehand->activeSelf());
    // The dots are drawn as a growing arc. After 15 frames it is part of the way round, and 45
    // frames in all are enough to close the circle.
    frames(15);
    auto* disc = lvl.dots[0]->getComponent<plat::Disc>();
    EXPECT_GT(disc->endAngle, 0.0f);
    EXPECT_LT(disc->endAngle, glm::two_pi<float>());
    frames(30);
    EXPECT_NEAR(disc->endAngle, glm::two_pi<float>(), 1e-4f);

    // Copied before the pass because the level empties its own list; the copied references then
    // show that the objects themselves are gone too.
    std::vector<plat::Ref<plat::SceneObject>> dots = lvl.dots;
    down({-1.0f, 0.0f});
    up({1.0f, 0.0f});
    EXPECT_TRUE(lvl.dots.empty());
    for (const auto& dot : dots) {
        EXPECT_FALSE(dot);
    }
    EXPECT_FALSE(lvl.guidehand->activeSelf());
}

TEST_F(Stroke, SecondFingerIsIgnored) {
    auto& lvl = play({{{1.0f, 1.0f}}});
    down({-2.0f, -2.0f});
    // Sent straight to the input as finger 1. With (360, 640) as the middle of the screen and y
    // running down, 128 pixels right and up is the world point (1, 1), the target itself, so a
    // second finger that counted would capture it.
    world.require<plat::TouchInput>().down(1, {360.0f + 128.0f, 640.0f - 128.0f});
    world.frame();
    EXPECT_TRUE(lvl.pointContainInPath.empty());
}

} // namespace
