#pragma once
// One simulated player's hand drawing a level's stroke: it follows the solver's order, aiming
// somewhere between the solver's tight waypoint and the point's centre, at a speed of its own
// that drifts from leg to leg; it overshoots or cuts each corner by an amount that grows with
// its speed and the sharpness of the turn, wanders slowly off its aim by a few hundredths of a
// unit, pauses a moment before a far point, and now and then forgets a point for good. The
// touches come a frame apart, as the game reads a finger.
#include "tools/levels/HandRandom.h"
#include "tools/levels/TouchStroke.h"

#include <glm/vec2.hpp>

#include <vector>

namespace Kyrron {

struct LevelSolution;
struct LevelDefinition;

// What sets one player's hand apart from another's, drawn once a player.
struct HandTraits {
    // The pace it draws at, units a second, before it drifts.
    float speed = 5.0f;
    // Where in a disc it aims: 0 the solver's waypoint near the rim, 1 the centre.
    float aim = 0.5f;
    // -1 always overshoots a corner, 1 always cuts it, 0 either as it comes.
    float cornerBias = 0.0f;
    // The typical size of the wandering offset, in units.
    float wobble = 0.02f;
    // The chance, a point, of passing it by and never coming back.
    float forgetChance = 0.0f;
    // The chance of pausing before a far point.
    float hesitation = 0.0f;

    static HandTraits draw(HandRandom& random);
};

struct HandStroke {
    TouchStroke stroke;
    // Where the hand meant to go before its wander: a corner for each point it visits.
    std::vector<glm::vec2> plan;
    // The points (indices into the level's) it forgot.
    std::vector<int> forgotten;
};

class SimulatedHand {
public:
    // Speeds stay within a person's range (units a second); a leg drifts this share either way.
    static constexpr float kSlowest = 3.0f;
    static constexpr float kFastest = 9.0f;
    static constexpr float kSpeedDrift = 0.15f;
    // At a hairpin drawn at a person's full speed (LevelSolver::kHumanSpeed) a corner moves by
    // the bias times the hand's cornerBias, give or take the spread (units); gentler turns and
    // slower hands move it less.
    static constexpr float kCornerBias = 0.05f;
    static constexpr float kCornerSpread = 0.06f;
    // The wander's memory, in seconds: it changes direction about this often.
    static constexpr float kWanderSeconds = 0.4f;
    // A leg at least this long (units) leads to a far point, and the pause before one.
    static constexpr float kFarLeg = 1.5f;
    static constexpr float kShortestPause = 0.1f;
    static constexpr float kLongestPause = 0.35f;

    SimulatedHand(const HandTraits& traits, HandRandom& random) : traits_(traits), random_(random) {}

    HandStroke draw(const LevelDefinition& level, const LevelSolution& solution);

private:
    // The places in the solver's order that this stroke visits: all but the points it forgets,
    // which go to `forgotten`.
    std::vector<std::size_t> visits(const std::vector<int>& order, std::vector<int>& forgotten);
    glm::vec2 aimAt(glm::vec2 centre, glm::vec2 waypoint) const;
    // Moves each inner corner of `aims` along its turn's bisector, by the leg's speed.
    std::vector<glm::vec2> bendCorners(const std::vector<glm::vec2>& aims, const std::vector<float>& speeds);
    std::vector<glm::vec2> touchesAlong(const std::vector<glm::vec2>& plan, const std::vector<float>& speeds);
    void pause(glm::vec2 at, std::vector<glm::vec2>& touches);
    // The wander after one more frame.
    glm::vec2 wandered();

    HandTraits traits_;
    HandRandom& random_;
    glm::vec2 wander_{0.0f};
};

} // namespace Kyrron
