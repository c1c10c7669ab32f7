/*
 * Checks the crowd of simulated hands that predicts how a level will fare with players. Levels
 * built here go through LevelSolver::solve, and level and solution together feed predict, stroke
 * and judge, while predictAll takes the bare levels. The first tests pin down reproducibility: a
 * figure may depend on the crowd's seed, the player's number and the level, and on nothing else.
 * The later ones check that pass rates, pace, pauses and the causes of misses are plausible, and
 * that the random draws underneath have the right range and spread.
 */
#include "tools/levels/SimulatedPlayers.h"

#include "game/StrokeRule.h"
#include "tools/levels/HandRandom.h"

#include <glm/geometric.hpp>
#include <gtest/gtest.h>

#include <cmath>

namespace {

using Kyrron::HandStroke;
using Kyrron::LevelDefinition;
using Kyrron::LevelPrediction;
using Kyrron::LevelSolver;
using Kyrron::Miss;
using Kyrron::SimulatedHand;
using Kyrron::SimulatedPlayers;
using Kyrron::TouchStroke;

// The first `count` of eight points round the edge of the field, clockwise from the top left:
// three make a stroke of about four units, five of eight, all eight of some fourteen.
LevelDefinition ring(std::size_t count) {
    // The order matters: a prefix of the list is itself a connected stretch of the edge, so a
    // larger count lengthens the stroke instead of scattering points.
    const std::vector<glm::vec2> all{{-2.2f, 3.4f}, {0.0f, 3.4f},  {2.2f, 3.4f},   {2.2f, 1.0f},
                                     {2.2f, -1.4f}, {0.0f, -1.4f}, {-2.2f, -1.4f}, {-2.2f, 1.0f}};
    // count must not exceed eight, or the iterator range runs past the end of the list.
    return {.points = {all.begin(), all.begin() + static_cast<std::ptrdiff_t>(count)}, .touchRadius = 0.3f};
}

// Compares without tolerance, because equal seeds must replay the same strokes and not merely
// similar ones.
void expectSamePrediction(const LevelPrediction& a, const LevelPrediction& b) {
    EXPECT_EQ(a.passed, b.passed);
    EXPECT_EQ(a.medianSamples, b.medianSamples);
    EXPECT_EQ(a.misses, b.misses);
}

TEST(SimulatedPlayers, ASeedGivesTheSameFiguresEveryRunAndAnotherSeedOtherStrokes) {
    const LevelDefinition level = ring(5);
    const auto solution = LevelSolver::solve(level);
    const SimulatedPlayers crowd(100, 7);
    // The same object is asked twice, so a generator whose state carried over from one prediction
    // to the next would show up here.
    expectSamePrediction(crowd.predict(level, solution), crowd.predict(level, solution));
    EXPECT_EQ(crowd.stroke(3, level, solution).stroke.touches(),
              crowd.stroke(3, level, solution).stroke.touches());
    // Player 3 of a crowd with another seed, and then player 4 of the same crowd, must each draw
    // something else: both the seed and the number go into the hand.
    EXPECT_NE(crowd.stroke(3, level, solution).stroke.touches(),
              SimulatedPlayers(100, 8).stroke(3, level, solution).stroke.touches());
    EXPECT_NE(crowd.stroke(3, level, solution).stroke.touches(),
              crowd.stroke(4, level, solution).stroke.touches());
}

// A player is the same person on every level: a level's figures do not depend on the levels
// played with it, on their order or on the threads that played them.
TEST(SimulatedPlayers, ALevelsFiguresDoNotDependOnTheOtherLevelsOrTheirOrder) {
    const std::vector<LevelDefinition> levels{ring(2), ring(3), ring(5), ring(8)};
    const SimulatedPlayers crowd(60, 11);
    const std::vector<LevelPrediction> forwards = crowd.predictAll(levels);
    // Level k of the forward run sits at size - 1 - k here, so ring(2), first at 0, is compared
    // with entry 3.
    const std::vector<LevelPrediction> backwards = crowd.predictAll({levels.rbegin(), levels.rend()});
    ASSERT_EQ(forwards.size(), 4u);
    for (std::size_t k = 0; k < levels.size(); ++k) {
        expectSamePrediction(forwards[k], backwards[levels.size() - 1 - k]);
        // Solving and predicting the level by itself must agree as well, which ties predictAll to
        // the single-level path.
        expectSamePrediction(forwards[k], crowd.predict(levels[k], LevelSolver::solve(levels[k])));
    }
}

TEST(SimulatedPlayers, ThePassRateFallsAsTheStrokeGrowsAndTooLongAStrokeFailsOnSamples) {
    // The results keep the order of the levels: 0 is the single point, 1 to 3 are the rings of
    // three, five and eight.
    const std::vector<LevelPrediction> predictions = SimulatedPlayers().predictAll(
        {LevelDefinition{.points = {{0.0f, 1.0f}}, .touchRadius = 0.5f}, ring(3), ring(5), ring(8)});
    EXPECT_EQ(predictions[0].passRate(), 1.0f) << "a tap on one point";
    EXPECT_GT(predictions[1].passRate(), 0.9f);
    EXPECT_LT(predictions[2].passRate(), predictions[1].passRate() - 0.15f);
    EXPECT_GT(predictions[2].passRate(), 0.1f);
    // The hands' way round is longer than the solver's, which needs nearly 9 units/s.
    EXPECT_EQ(predictions[3].passRate(), 0.0f);
    EXPECT_EQ(predictions[3].commonMiss(), Miss::Samples);
    // A median over the limit means the typical stroke is too long, not just a few slow ones.
    EXPECT_GT(predictions[3].medianSamples, Kyrron::StrokeRule::kMaxJudgedSamples);
    EXPECT_EQ(predictions[0].commonMiss(), std::nullopt);
}

// Between its pauses the hand keeps a person's pace; it stands still (within its wander) only
// before a far point, and not every time.
TEST(SimulatedPlayers, TheHandKeepsAPersonsPaceAndPausesOnlyBeforeAFarPoint) {
    // Counts the frames in which the hand hardly moves, and checks on the way that no frame
    // outruns the fastest pace.
    const auto stillFrames = [](const LevelDefinition& level, int player) {
        const auto solution = LevelSolver::solve(level);
        const HandStroke drawn = SimulatedPlayers().stroke(player, level, solution);
        const std::vector<glm::vec2>& touches = drawn.stroke.touches();
        int still = 0;
        for (std::size_t i = 1; i < touches.size(); ++i) {
            const float step = glm::distance(touches[i - 1], touches[i]);
            // Speed divided by frame rate is the distance of one frame; the extra 0.05 leaves room
            // for the hand's wander.
            EXPECT_LT(step, SimulatedHand::kFastest / TouchStroke::kFrameRate + 0.05f) << "player " << player;
            // Half the slowest pace is the dividing line, so a slow but moving hand is not counted
            // as standing.
            still += step < SimulatedHand::kSlowest / TouchStroke::kFrameRate * 0.5f ? 1 : 0;
        }
        return still;
    };
    // Neighbouring points are one unit apart here and four units apart in the level below, which
    // puts them on either side of what counts as far.
    const LevelDefinition near{.points = {{-0.5f, 1.0f}, {0.5f, 1.0f}, {0.5f, 2.0f}}, .touchRadius = 0.3f};
    const LevelDefinition far{.points = {{-2.0f, 1.0f}, {2.0f, 1.0f}}, .touchRadius = 0.3f};
    int pausing = 0;
    for (int player = 0; player < 40; ++player) {
        EXPECT_EQ(stillFrames(near, player), 0) << "player " << player;
        // Five still frames or more make a pause; fewer could be a chance slow step.
        pausing += stillFrames(far, player) >= 5 ? 1 : 0;
    }
    // Between 6 and 37 of the 40 players must pause, so neither a hand that never pauses nor one
    // that always does would pass.
    EXPECT_GT(pausing, 5);
    EXPECT_LT(pausing, 38);
}

// Hand-made strokes on two points, each failing for one reason.
TEST(SimulatedPlayers, AMissIsPutDownToItsFirstCause) {
    const LevelDefinition level{.points = {{-1.0f, 1.0f}, {1.0f, 1.0f}}, .touchRadius = 0.3f};
    const auto solution = LevelSolver::solve(level);
    // Draws a straight stroke at even speed with frames + 1 touches, both ends included. frames
    // must be above zero because it is the divisor, which is why the stroke that stays on a uses
    // 1.
    const auto line = [](glm::vec2 from, glm::vec2 to, int frames) {
        std::vector<glm::vec2> touches;
        for (int f = 0; f <= frames; ++f) {
            touches.push_back(from + (to - from) * (static_cast<float>(f) / static_cast<float>(frames)));
        }
        return TouchStroke(touches);
    };
    // offB lies 0.4 above b, outside the touch radius of 0.3, so a stroke ending there misses the
    // second point.
    const glm::vec2 a{-1.0f, 1.0f}, b{1.0f, 1.0f}, offB{1.0f, 1.4f};
    struct Case {
        const char* what;
        HandStroke stroke;
        std::optional<Miss> miss;
    };
    // Each stroke comes with the spots the hand aimed at and the indices of the points it forgot.
    // The Corner and Wobble cases share the same touches and differ only in the aim: offB itself,
    // or b.
    const Case cases[] = {
        {"a pass", {line(a, b, 30), {a, b}, {}}, std::nullopt},
        {"the second point forgotten", {line(a, a, 1), {a}, {1}}, Miss::Forgot},
        {"meant to pass beside it", {line(a, offB, 30), {a, offB}, {}}, Miss::Corner},
        {"meant it, wobbled off", {line(a, offB, 30), {a, b}, {}}, Miss::Wobble},
        // 2 units in 0.021-unit frames: some 95 samples there and as many back.
        {"too slow", {line(a, b, 95), {a, b}, {}}, std::nullopt},
        {"there and back, too many samples",
         {TouchStroke([&] {
              // Two runs of 96 touches make 192, with b twice in a row at the turn. Both points
              // are reached, which leaves the sample count as the only cause.
              std::vector<glm::vec2> t = line(a, b, 95).touches();
              const auto back = line(b, a, 95).touches();
              t.insert(t.end(), back.begin(), back.end());
              return t;
          }()),
          {a, b, a},
          {}},
         Miss::Samples},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(SimulatedPlayers::judge(c.stroke, level, solution), c.miss) << c.what;
    }
    EXPECT_STREQ(SimulatedPlayers::name(Miss::Corner), "corner");
}

TEST(HandRandom, DrawsAreInRangeWithTheExpectedSpread) {
    // The fixed seed makes the statistical bounds below repeatable: they hold on every run or on
    // none.
    Kyrron::HandRandom random(42);
    double sum = 0.0, squares = 0.0;
    constexpr int kDraws = 20000;
    for (int i = 0; i < kDraws; ++i) {
        const float u = random.unit();
        ASSERT_GE(u, 0.0f);
        ASSERT_LT(u, 1.0f);
        const float t = random.triangular(3.0f, 5.0f, 9.0f);
        ASSERT_GE(t, 3.0f);
        ASSERT_LE(t, 9.0f);
        const double n = random.normal();
        sum += n;
        squares += n * n;
    }
    // The mean of 20000 standard normal draws has a standard error of about 0.007, so 0.03 is some
    // four of them.
    EXPECT_NEAR(sum / kDraws, 0.0, 0.03);
    EXPECT_NEAR(std::sqrt(squares / kDraws), 1.0, 0.03);
    // Changing either argument alone must change the stream, or two players or two crowds would
    // draw alike.
    EXPECT_NE(Kyrron::HandRandom::streamSeed(1, 0), Kyrron::HandRandom::streamSeed(1, 1));
    EXPECT_NE(Kyrron::HandRandom::streamSeed(1, 0), Kyrron::HandRandom::streamSeed(2, 0));
}

} // namespace
