#pragma once
// Finds a stroke that passes a level under the game's own stroke rule: the order of the target
// points, the shortest path it can find through their capture discs, and the slowest steady
// speed at which that path still stores few enough samples. A designer's tool (the level tool,
// the linter, the editor and the autoplay demo use it); the running game's frame never does.
#include "game/LevelDefinition.h"
#include "tools/levels/DiscPath.h"

#include <glm/vec2.hpp>

#include <limits>
#include <vector>

namespace Kyrron {

struct LevelSolution {
    // Indices into the level's points, in the order the stroke visits them.
    std::vector<int> order;
    // The stroke's waypoints, one inside each capture disc, in that order.
    std::vector<glm::vec2> path;
    float length = 0.0f;
    // World units a second. 0: a stroke at any steady speed passes; infinity: none does.
    float minSpeed = std::numeric_limits<float>::infinity();
    // Samples the game stores for the path drawn at minSpeed.
    int samples = 0;
    // The sharpest change of direction along the path, in degrees (0 straight on, 180 back).
    float tightestTurn = 0.0f;
    // 0 (a tap) to 1 (fastest allowed speed, 20 points, hairpin turns); see LevelSolver.
    float difficulty = 0.0f;

    bool passable() const { return minSpeed < std::numeric_limits<float>::infinity(); }
};

class LevelSolver {
public:
    // The fastest steady speed a person is expected to keep along a whole stroke: a finger
    // crossing the screen's width (5.625 world units) in about a second.
    static constexpr float kHumanSpeed = 6.0f;
    // The solver's waypoints stay this far inside a capture disc (a share of the radius), so
    // the finger is strictly within reach whatever the rounding.
    static constexpr float kReach = 0.9f;
    // The speeds searched, in world units a second.
    static constexpr float kSlowest = 0.3f;
    static constexpr float kFastest = 30.0f;
    // The order is improved on the disc path itself up to this many points (each candidate
    // costs a whole disc path); larger levels keep the order between centres.
    static constexpr std::size_t kDiscImprovementUpTo = 24;

    static LevelSolution solve(const LevelDefinition& level);

    // The slowest steady speed (searched up from kSlowest) at which `path` passes `level`; 0 when
    // it passes at kSlowest, infinity when it fails up to kFastest.
    static float slowestSpeed(const std::vector<glm::vec2>& path, const LevelDefinition& level);

private:
    static std::vector<float> scannedSpeeds();
    static std::vector<int> improvedOrder(const LevelDefinition& level, std::vector<int> order);
    // The disc path in `order`, its sweeps started from `start` (a waypoint for each point, by
    // the point's index) when given.
    static std::vector<glm::vec2> pathFor(const LevelDefinition& level, const std::vector<int>& order,
                                          const std::vector<glm::vec2>& start = {},
                                          int sweeps = DiscPath::kMaxSweeps);
    static float tightestTurn(const std::vector<glm::vec2>& path);
    static float difficultyOf(const LevelSolution& solution, std::size_t points);
};

} // namespace Kyrron
