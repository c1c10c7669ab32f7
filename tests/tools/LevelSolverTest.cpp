#include "tools/levels/LevelSolver.h"
#include "game/StrokeRule.h"
#include "tools/levels/SteadyStroke.h"
#include "tools/levels/VisitOrder.h"

#include <glm/geometric.hpp>
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>

namespace {

using Kyrron::LevelDefinition;
using Kyrron::LevelSolution;
using Kyrron::LevelSolver;
using Kyrron::SteadyStroke;

float reach(const LevelDefinition& level) {
    return level.touchRadius * LevelSolver::kReach;
}

// Every point is reached from a waypoint of the path, the waypoint strictly inside its disc.
void expectPathReachesEveryPoint(const LevelDefinition& level, const LevelSolution& solution) {
    ASSERT_EQ(solution.order.size(), level.points.size());
    for (std::size_t k = 0; k < solution.order.size(); ++k) {
        const glm::vec2 target = level.points[static_cast<std::size_t>(solution.order[k])];
        EXPECT_LE(glm::distance(solution.path[k], target), reach(level) + 1e-4f)
            << "point " << solution.order[k];
    }
}

TEST(LevelSolver, TwoPointsAreJoinedStraightFromDiscToDisc) {
    const LevelDefinition level{.points = {{-3.0f, 1.0f}, {3.0f, 1.0f}}, .touchRadius = 0.5f};
    const LevelSolution solution = LevelSolver::solve(level);
    expectPathReachesEveryPoint(level, solution);
    EXPECT_NEAR(solution.length, 6.0f - 2.0f * reach(level), 1e-3f);
    EXPECT_FLOAT_EQ(solution.tightestTurn, 0.0f);
    ASSERT_TRUE(solution.passable());
    // 5.1 units in at most 99 frames' moves: 5.1 * 60 / 99 units a second.
    EXPECT_NEAR(solution.minSpeed, solution.length * 60.0f / 99.0f, 0.01f);
}

TEST(LevelSolver, ASquareIsVisitedAlongItsPerimeter) {
    // Listed corner, opposite corner, ... so the file order would cross the square twice.
    const LevelDefinition level{.points = {{-1.5f, -1.5f}, {1.5f, 1.5f}, {1.5f, -1.5f}, {-1.5f, 1.5f}},
                                .touchRadius = 0.4f};
    const LevelSolution solution = LevelSolver::solve(level);
    expectPathReachesEveryPoint(level, solution);
    for (std::size_t k = 1; k < solution.order.size(); ++k) {
        const glm::vec2 from = level.points[static_cast<std::size_t>(solution.order[k - 1])];
        const glm::vec2 to = level.points[static_cast<std::size_t>(solution.order[k])];
        EXPECT_NEAR(glm::distance(from, to), 3.0f, 1e-4f)
            << "a diagonal between steps " << k - 1 << " and " << k;
    }
    // Three sides, shortened at both ends and cut at both corners.
    EXPECT_LT(solution.length, 9.0f - 2.0f * reach(level));
    EXPECT_GT(solution.length, 9.0f - 6.0f * reach(level));
    EXPECT_GT(solution.tightestTurn, 45.0f);
}

TEST(LevelSolver, PointsOnALineListedOutOfOrderAreDrawnInOneSweep) {
    const LevelDefinition level{
        .points = {{1.0f, 0.0f}, {-2.0f, 0.0f}, {2.0f, 0.0f}, {-1.0f, 0.0f}, {0.0f, 0.0f}},
        .touchRadius = 0.3f};
    const LevelSolution solution = LevelSolver::solve(level);
    expectPathReachesEveryPoint(level, solution);
    std::vector<float> xs;
    for (int index : solution.order) {
        xs.push_back(level.points[static_cast<std::size_t>(index)].x);
    }
    EXPECT_TRUE(std::is_sorted(xs.begin(), xs.end()) || std::is_sorted(xs.rbegin(), xs.rend()));
    EXPECT_NEAR(solution.length, 4.0f - 2.0f * reach(level), 1e-3f);
}

TEST(LevelSolver, ALevelWithoutPointsPassesWithATapAtAnySpeed) {
    const LevelSolution solution = LevelSolver::solve(LevelDefinition{.points = {}, .touchRadius = 0.5f});
    EXPECT_TRUE(solution.order.empty());
    EXPECT_EQ(solution.minSpeed, 0.0f);
    EXPECT_EQ(solution.samples, 1);
    EXPECT_EQ(SteadyStroke(solution.path, LevelSolver::kHumanSpeed).script(),
              "down 0.0000 0.0000\nup 0.0000 0.0000\n");
}

TEST(LevelSolver, AShortStrokePassesEvenAtACrawl) {
    // Under 100 samples even when every frame moves less than the sample distance.
    const LevelSolution solution =
        LevelSolver::solve(LevelDefinition{.points = {{-0.8f, 0.0f}, {0.8f, 0.0f}}, .touchRadius = 0.4f});
    EXPECT_EQ(solution.minSpeed, 0.0f);
    EXPECT_TRUE(SteadyStroke(solution.path, LevelSolver::kSlowest)
                    .passes(LevelDefinition{.points = {{-0.8f, 0.0f}, {0.8f, 0.0f}}, .touchRadius = 0.4f}));
}

// The figure is the edge of the game's rule: at the slowest speed the stroke stores at most 100
// samples, a hair slower it stores more.
TEST(LevelSolver, TheSlowestSpeedIsWhereTheSampleCountCrossesTheLimit) {
    const std::vector<LevelDefinition> levels = {
        {{{-2.0f, 3.0f}, {2.0f, 3.0f}, {2.0f, -1.0f}, {-2.0f, -1.0f}}, 0.45f},
        {{{-2.2f, 0.0f}, {-1.1f, 2.0f}, {0.0f, 0.0f}, {1.1f, 2.0f}, {2.2f, 0.0f}, {0.0f, 3.5f}}, 0.35f},
    };
    for (const LevelDefinition& level : levels) {
        const LevelSolution solution = LevelSolver::solve(level);
        ASSERT_GT(solution.minSpeed, 0.0f);
        const SteadyStroke atSpeed(solution.path, solution.minSpeed);
        EXPECT_TRUE(atSpeed.passes(level));
        EXPECT_LE(atSpeed.storedSamples(), Kyrron::StrokeRule::kMaxJudgedSamples);
        EXPECT_EQ(solution.samples, atSpeed.storedSamples());
        const SteadyStroke slower(solution.path, solution.minSpeed * 0.995f);
        EXPECT_GT(slower.storedSamples(), Kyrron::StrokeRule::kMaxJudgedSamples);
        EXPECT_FALSE(SteadyStroke(solution.path, solution.minSpeed * 0.5f).passes(level));
    }
}

// Under 0.02 units a frame the game stores a sample only every second frame or so, and a slow
// hand stores fewer samples than a quicker one: the slowest speed that passes sits there.
TEST(LevelSolver, BelowTheSampleDistanceAFrameASlowerStrokeCanPassWhereAFasterOneFails) {
    const LevelDefinition level{.points = {{-2.0f, 1.0f}, {2.0f, 1.0f}}, .touchRadius = 0.5f};
    const LevelSolution solution = LevelSolver::solve(level);
    const float edge = Kyrron::StrokeRule::kMinSampleDistance * SteadyStroke::kFrameRate;
    EXPECT_GT(solution.minSpeed, 0.0f);
    EXPECT_LT(solution.minSpeed, edge);
    EXPECT_TRUE(SteadyStroke(solution.path, solution.minSpeed).passes(level));
    EXPECT_FALSE(SteadyStroke(solution.path, edge * 1.05f).passes(level));
    EXPECT_TRUE(SteadyStroke(solution.path, solution.length * 60.0f / 98.0f).passes(level));
}

TEST(LevelSolver, ALevelTooLongForAnySpeedHasNoStroke) {
    // Twelve points in a row five units apart: even at the fastest speed searched the stroke
    // takes more frames than the game judges samples.
    LevelDefinition level{.points = {}, .touchRadius = 0.1f};
    for (int i = 0; i < 12; ++i) {
        level.points.push_back({static_cast<float>(i) * 5.0f, 0.0f});
    }
    const LevelSolution solution = LevelSolver::solve(level);
    EXPECT_FALSE(solution.passable());
    EXPECT_EQ(solution.difficulty, 1.0f);
    EXPECT_GT(SteadyStroke(solution.path, LevelSolver::kFastest).storedSamples(),
              Kyrron::StrokeRule::kMaxJudgedSamples);
}

TEST(VisitOrder, TheHeuristicMatchesTheExactSearchWhereBothRun) {
    // A twelve-point scatter: the exact search's answer is the reference for the heuristic's.
    const std::vector<glm::vec2> points = {{0.1f, 0.2f},   {1.9f, 0.4f}, {-1.2f, 2.2f}, {0.7f, -0.9f},
                                           {-2.0f, -0.3f}, {1.1f, 2.8f}, {-0.4f, 1.1f}, {2.2f, 1.6f},
                                           {-1.6f, 0.9f},  {0.3f, 3.3f}, {1.4f, -0.2f}, {-0.9f, -1.1f}};
    const float exact = Kyrron::VisitOrder::length(points, Kyrron::VisitOrder::shortest(points));
    // Thirteen points take the heuristic; the thirteenth sits on the exact path's end.
    std::vector<glm::vec2> more = points;
    const std::vector<int> order = Kyrron::VisitOrder::shortest(points);
    more.push_back(points[static_cast<std::size_t>(order.back())] + glm::vec2(0.0f, 0.001f));
    const float heuristic = Kyrron::VisitOrder::length(more, Kyrron::VisitOrder::shortest(more));
    EXPECT_LE(heuristic, exact * 1.02f + 0.001f);
}

} // namespace
