#pragma once
// Predicts how a level fares with real hands: a crowd of simulated players (SimulatedHand), each
// with hand traits of its own, draws the level's stroke once, and the game's stroke rule judges
// every stroke. Player n is the same person on every level (its traits and its random draws
// depend on the seed and n alone), so levels are compared by the same crowd whatever their
// order in the catalogue, and a seed gives the same figures on every run.
#include "tools/levels/LevelSolver.h"
#include "tools/levels/SimulatedHand.h"

#include <array>
#include <cstdint>
#include <optional>
#include <vector>

namespace Kyrron {

// Why a stroke fails, the first cause found: a point not reached (forgotten, off the corner
// the hand meant, or wobbled off it), else more samples than the game judges.
enum class Miss { Forgot, Corner, Wobble, Samples };
// The reports' names of the misses, in the enum's order; a miss is also an index into counts.
inline constexpr std::array<const char*, 4> kMissNames{"forgot", "corner", "wobble", "samples"};

struct LevelPrediction {
    static constexpr std::size_t kMissKinds = kMissNames.size();

    // The solver's stroke, whose order the hands follow.
    LevelSolution solution;
    int players = 0;
    int passed = 0;
    // The median of the samples the game stored, over every player's stroke.
    int medianSamples = 0;
    std::array<int, kMissKinds> misses{};

    float passRate() const {
        return players > 0 ? static_cast<float>(passed) / static_cast<float>(players) : 0.0f;
    }
    // The cause of most failed strokes (the earlier kind on a tie); none when every stroke passed.
    std::optional<Miss> commonMiss() const;
};

class SimulatedPlayers {
public:
    static constexpr int kDefaultPlayers = 200;
    static constexpr std::uint64_t kDefaultSeed = 2027;
    // Levels are played on this many threads at most.
    static constexpr unsigned kMaxThreads = 8;

    explicit SimulatedPlayers(int players = kDefaultPlayers, std::uint64_t seed = kDefaultSeed)
        : players_(players), seed_(seed) {}

    LevelPrediction predict(const LevelDefinition& level, const LevelSolution& solution) const;
    // Each level solved and played; levels are shared among threads.
    std::vector<LevelPrediction> predictAll(const std::vector<LevelDefinition>& levels) const;
    static std::vector<float> passRates(const std::vector<LevelPrediction>& predictions);

    // Player `player`'s stroke on the level.
    HandStroke stroke(int player, const LevelDefinition& level, const LevelSolution& solution) const;
    // Why the stroke fails under the game's rule; none when it passes.
    static std::optional<Miss> judge(const HandStroke& stroke, const LevelDefinition& level,
                                     const LevelSolution& solution);
    // "forgot", "corner", "wobble", "samples".
    static const char* name(Miss miss);

private:
    int players_;
    std::uint64_t seed_;
};

} // namespace Kyrron
