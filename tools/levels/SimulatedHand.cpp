/*
 * Turns a solved path into the touches of one imperfect hand. draw picks the points to visit, aims
 * at each, gives every leg a speed, bends the inner corners and then samples the legs with a
 * drifting offset. All random numbers come from one shared generator in call order, so adding,
 * dropping or moving a draw changes the rest of the stroke for the same seed.
 */
#include "tools/levels/SimulatedHand.h"

#include "tools/levels/LevelSolver.h"
#include "tools/levels/SteadyStroke.h"

#include <glm/geometric.hpp>
#include <glm/gtc/constants.hpp>

#include <algorithm>
#include <cmath>

namespace Kyrron {

namespace {

// Bisectors of turns gentler than this carry no direction worth moving a corner along.
constexpr float kMinBisector = 1e-4f;

} // namespace

HandTraits HandTraits::draw(HandRandom& random) {
    HandTraits traits;
    traits.speed = random.triangular(SimulatedHand::kSlowest, 5.0f, SimulatedHand::kFastest);
    traits.aim = random.uniform(0.2f, 0.8f);
    traits.cornerBias = random.uniform(-1.0f, 1.0f);
    traits.wobble = random.uniform(0.01f, 0.04f);
    traits.forgetChance = random.uniform(0.0f, 0.01f);
    traits.hesitation = random.uniform(0.3f, 0.9f);
    return traits;
}

// Returns places in `order`, not point indices, because the solver's path is indexed by place.
// With order {4, 2, 7} and point 2 forgotten, the result is {0, 2} and `forgotten` gets 2.
std::vector<std::size_t> SimulatedHand::visits(const std::vector<int>& order, std::vector<int>& forgotten) {
    std::vector<std::size_t> kept;
    for (std::size_t k = 0; k < order.size(); ++k) {
        if (order.size() > 1 && random_.chance(traits_.forgetChance)) {
            forgotten.push_back(order[k]);
        } else {
            kept.push_back(k);
        }
    }
    // A stroke goes somewhere: when every point was to be forgotten, the first is kept.
    if (kept.empty()) {
        kept.push_back(0);
        forgotten.erase(forgotten.begin());
    }
    return kept;
}

glm::vec2 SimulatedHand::aimAt(glm::vec2 centre, glm::vec2 waypoint) const {
    return waypoint + (centre - waypoint) * traits_.aim;
}

std::vector<glm::vec2> SimulatedHand::bendCorners(const std::vector<glm::vec2>& aims,
                                                  const std::vector<float>& speeds) {
    // Turns are measured on the unmoved aims, so shifting one corner does not alter its
    // neighbours' turns. The first and last points stay put.
    std::vector<glm::vec2> corners = aims;
    for (std::size_t k = 1; k + 1 < aims.size(); ++k) {
        const glm::vec2 back = aims[k - 1] - aims[k], ahead = aims[k + 1] - aims[k];
        if (glm::length(back) < kMinBisector || glm::length(ahead) < kMinBisector) {
            continue;
        }
        // Two unit vectors leaving the corner add up to one pointing inside the turn; on a
        // straight run they cancel, leaving no inside to move towards.
        const glm::vec2 inward = glm::normalize(back) + glm::normalize(ahead);
        if (glm::length(inward) < kMinBisector) {
            continue;
        }
        // The turn is 0 straight on and pi for a hairpin. Without the clamp, rounding could take
        // the dot product past 1 and make acos return NaN.
        const float turn =
            std::acos(std::clamp(glm::dot(-glm::normalize(back), glm::normalize(ahead)), -1.0f, 1.0f));
        const float sharpness = turn / glm::pi<float>();
        const float pace = speeds[k - 1] / LevelSolver::kHumanSpeed;
        // A positive cut moves the corner inside the turn, a negative one overshoots. For a right
        // angle at kHumanSpeed with cornerBias 1 and a normal draw of 0, it is 0.5 * 1 * 0.05 =
        // 0.025 units.
        const float cut =
            sharpness * pace * (kCornerBias * traits_.cornerBias + kCornerSpread * random_.normal());
        corners[k] += glm::normalize(inward) * cut;
    }
    return corners;
}

glm::vec2 SimulatedHand::wandered() {
    // An Ornstein-Uhlenbeck step: pulled back towards the aim, pushed about at random, so the
    // offset keeps the size `wobble` and drifts rather than jitters.
    const float dt = 1.0f / TouchStroke::kFrameRate;
    // This factor balances the pull so that the spread settles near `wobble`: one frame is about
    // 0.042 of kWanderSeconds, giving a push of about 0.29 of `wobble`.
    const float push = traits_.wobble * std::sqrt(2.0f * dt / kWanderSeconds);
    wander_ += -wander_ * (dt / kWanderSeconds) + push * glm::vec2(random_.normal(), random_.normal());
    return wander_;
}

void SimulatedHand::pause(glm::vec2 at, std::vector<glm::vec2>& touches) {
    const float seconds = random_.uniform(kShortestPause, kLongestPause);
    const int frames = static_cast<int>(std::lround(seconds * TouchStroke::kFrameRate));
    for (int f = 0; f < frames; ++f) {
        touches.push_back(at + wandered());
    }
}

std::vector<glm::vec2> SimulatedHand::touchesAlong(const std::vector<glm::vec2>& plan,
                                                   const std::vector<float>& speeds) {
    std::vector<glm::vec2> touches{plan.front() + wander_};
    for (std::size_t k = 0; k + 1 < plan.size(); ++k) {
        // The chance is drawn only for far legs, so near ones use up no random number here.
        if (glm::distance(plan[k], plan[k + 1]) >= kFarLeg && random_.chance(traits_.hesitation)) {
            pause(plan[k], touches);
        }
        const std::vector<glm::vec2> leg = SteadyStroke::along({plan[k], plan[k + 1]}, speeds[k]);
        // The leg's first touch is where the previous one ended, so it is skipped; a leg of no
        // length adds nothing.
        std::transform(leg.begin() + 1, leg.end(), std::back_inserter(touches),
                       [&](glm::vec2 at) { return at + wandered(); });
    }
    return touches;
}

HandStroke SimulatedHand::draw(const LevelDefinition& level, const LevelSolution& solution) {
    HandStroke out;
    wander_ = traits_.wobble * glm::vec2(random_.normal(), random_.normal());
    std::vector<glm::vec2> aims;
    for (std::size_t k : visits(solution.order, out.forgotten)) {
        aims.push_back(aimAt(level.points[static_cast<std::size_t>(solution.order[k])], solution.path[k]));
    }
    if (aims.empty()) {
        aims = solution.path;
    }
    std::vector<float> speeds;
    for (std::size_t k = 0; k + 1 < aims.size(); ++k) {
        // One speed per leg, so a forgotten point merges two legs into one. The clamp holds after
        // the drift: 9 * 1.15 = 10.35 comes back to 9.
        const float drift = random_.uniform(1.0f - kSpeedDrift, 1.0f + kSpeedDrift);
        speeds.push_back(std::clamp(traits_.speed * drift, kSlowest, kFastest));
    }
    out.plan = bendCorners(aims, speeds);
    out.stroke = TouchStroke(touchesAlong(out.plan, speeds));
    return out;
}

} // namespace Kyrron
