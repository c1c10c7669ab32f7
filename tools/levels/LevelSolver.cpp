#include "tools/levels/LevelSolver.h"

#include "game/StrokeRule.h"
#include "tools/levels/DiscPath.h"
#include "tools/levels/LocalImprovement.h"
#include "tools/levels/SteadyStroke.h"
#include "tools/levels/VisitOrder.h"

#include <glm/geometric.hpp>
#include <glm/gtc/constants.hpp>
#include <glm/trigonometric.hpp>

#include <algorithm>
#include <cmath>

namespace Kyrron {

namespace {

// Each step of the scan of speeds goes this much faster than the one before.
constexpr float kScanStep = 1.01f;
constexpr int kBisections = 24;
// "Just under" an edge of the sampling, as a share of the edge's speed.
constexpr float kUnderEdge = 0.999f;
// Rounds of local improvement measured on the disc path (each is dear), and the sweeps that
// measure a candidate order: enough to rank candidates, the answer's path gets all it needs.
constexpr int kDiscRounds = 2;
constexpr int kCandidateSweeps = 8;
// How far along the order those moves reach.
constexpr std::size_t kDiscReach = 6;
// Steps shorter than this carry no direction worth measuring a turn from.
constexpr float kMinTurnLeg = 1e-3f;
// The most points a level of the catalogue has; more count as that many.
constexpr float kMostPoints = 20.0f;

} // namespace

std::vector<glm::vec2> LevelSolver::pathFor(const LevelDefinition& level, const std::vector<int>& order,
                                            const std::vector<glm::vec2>& start, int sweeps) {
    std::vector<glm::vec2> centres, warm;
    for (int index : order) {
        centres.push_back(level.points[static_cast<std::size_t>(index)]);
        if (!start.empty()) {
            warm.push_back(start[static_cast<std::size_t>(index)]);
        }
    }
    return DiscPath::through(centres, level.touchRadius * kReach, warm, sweeps);
}

// The order that is shortest between centres need not be shortest through the discs: local
// improvement measured on the disc path itself takes what that gives. Each candidate's sweeps
// start from the waypoints of the first order's path, which they are near.
std::vector<int> LevelSolver::improvedOrder(const LevelDefinition& level, std::vector<int> order) {
    if (order.size() > kDiscImprovementUpTo) {
        return order;
    }
    const std::vector<glm::vec2> first = pathFor(level, order);
    std::vector<glm::vec2> start(level.points.size());
    for (std::size_t k = 0; k < order.size(); ++k) {
        start[static_cast<std::size_t>(order[k])] = first[k];
    }
    const auto measure = [&](const std::vector<int>& candidate) {
        return DiscPath::length(pathFor(level, candidate, start, kCandidateSweeps));
    };
    LocalImprovement::improve(order, measure, kDiscRounds, kDiscReach);
    return order;
}

// Below the speed that moves the sample distance a frame, a sample is stored only every k
// frames, and the count dips just under each speed where k steps up: a slower hand can store
// fewer samples there. The scan takes a speed just under each of those edges besides its
// regular steps, so no such dip is stepped over.
std::vector<float> LevelSolver::scannedSpeeds() {
    std::vector<float> speeds;
    for (float speed = kSlowest; speed < kFastest; speed *= kScanStep) {
        speeds.push_back(speed);
    }
    speeds.push_back(kFastest);
    const float edge = StrokeRule::kMinSampleDistance * SteadyStroke::kFrameRate;
    for (int framesApart = 1; edge / static_cast<float>(framesApart) > kSlowest; ++framesApart) {
        speeds.push_back(edge / static_cast<float>(framesApart) * kUnderEdge);
    }
    std::sort(speeds.begin(), speeds.end());
    return speeds;
}

float LevelSolver::slowestSpeed(const std::vector<glm::vec2>& path, const LevelDefinition& level) {
    // Every waypoint is a touch at any speed, so whether all points are reached does not depend on it.
    if (!SteadyStroke(path, kFastest).reachesAll(level)) {
        return std::numeric_limits<float>::infinity();
    }
    const auto passesAt = [&](float speed) {
        return SteadyStroke(path, speed).storedSamples() <= StrokeRule::kMaxJudgedSamples;
    };
    static const std::vector<float> speeds = scannedSpeeds();
    const auto first = std::find_if(speeds.begin(), speeds.end(), passesAt);
    if (first == speeds.end()) {
        return std::numeric_limits<float>::infinity();
    }
    if (first == speeds.begin()) {
        return 0.0f;
    }
    float passing = *first, failing = *(first - 1);
    for (int i = 0; i < kBisections; ++i) {
        const float middle = 0.5f * (passing + failing);
        (passesAt(middle) ? passing : failing) = middle;
    }
    return passing;
}

float LevelSolver::tightestTurn(const std::vector<glm::vec2>& path) {
    std::vector<glm::vec2> legs;
    for (std::size_t i = 1; i < path.size(); ++i) {
        if (glm::distance(path[i - 1], path[i]) > kMinTurnLeg) {
            legs.push_back(glm::normalize(path[i] - path[i - 1]));
        }
    }
    float tightest = 0.0f;
    for (std::size_t i = 1; i < legs.size(); ++i) {
        const float turn = std::acos(std::clamp(glm::dot(legs[i - 1], legs[i]), -1.0f, 1.0f));
        tightest = std::max(tightest, glm::degrees(turn));
    }
    return tightest;
}

// Half the needed speed (against a person's), three tenths the number of points, a fifth
// the sharpest turn: speed is what fails most strokes, turns what slows a hand down.
float LevelSolver::difficultyOf(const LevelSolution& solution, std::size_t points) {
    if (!solution.passable()) {
        return 1.0f;
    }
    const float speed = std::min(solution.minSpeed / kHumanSpeed, 1.0f);
    const float count = std::min((static_cast<float>(points) - 1.0f) / (kMostPoints - 1.0f), 1.0f);
    return 0.5f * speed + 0.3f * std::max(count, 0.0f) + 0.2f * solution.tightestTurn / 180.0f;
}

LevelSolution LevelSolver::solve(const LevelDefinition& level) {
    LevelSolution solution;
    solution.order = improvedOrder(level, VisitOrder::shortest(level.points));
    // Without points any stroke passes: a tap in the middle of the screen.
    solution.path =
        level.points.empty() ? std::vector<glm::vec2>{glm::vec2(0.0f)} : pathFor(level, solution.order);
    solution.length = DiscPath::length(solution.path);
    solution.minSpeed = slowestSpeed(solution.path, level);
    if (solution.passable()) {
        const float drawn = solution.minSpeed > 0.0f ? solution.minSpeed : kHumanSpeed;
        solution.samples = SteadyStroke(solution.path, drawn).storedSamples();
    }
    solution.tightestTurn = tightestTurn(solution.path);
    solution.difficulty = difficultyOf(solution, level.points.size());
    return solution;
}

} // namespace Kyrron
