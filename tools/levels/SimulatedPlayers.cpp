/*
 * Plays levels with a repeatable crowd and counts why strokes fail. predictAll shares the levels
 * among threads and passes each solved one to predict, which has every player draw a stroke and
 * judge sort it into a pass or a single miss kind. Each stroke seeds a generator of its own, so no
 * random state passes between players, levels or threads.
 */
#include "tools/levels/SimulatedPlayers.h"

#include "game/StrokeRule.h"
#include "tools/levels/LevelSolver.h"

#include <glm/geometric.hpp>

#include <algorithm>
#include <atomic>
#include <system_error>
#include <thread>

namespace Kyrron {

namespace {

float distanceToSegment(glm::vec2 p, glm::vec2 a, glm::vec2 b) {
    const glm::vec2 ab = b - a;
    const float span = glm::dot(ab, ab);
    // The projection is clamped to the segment's ends; when both ends coincide, t is 0, which
    // avoids dividing by zero and measures to `a`.
    const float t = span > 0.0f ? std::clamp(glm::dot(p - a, ab) / span, 0.0f, 1.0f) : 0.0f;
    return glm::distance(p, a + ab * t);
}

// Whether the path the hand meant passes within reach of `target`.
bool planReaches(const std::vector<glm::vec2>& plan, glm::vec2 target, float radius) {
    // A plan of one corner has no segment, so the loop below would never test it.
    if (plan.size() == 1) {
        return StrokeRule::reaches(plan.front(), target, radius);
    }
    for (std::size_t k = 1; k < plan.size(); ++k) {
        if (distanceToSegment(target, plan[k - 1], plan[k]) < radius) {
            return true;
        }
    }
    return false;
}

// Taken by value because nth_element reorders it. An even count gives the upper middle: {10, 20,
// 30, 40} gives 30.
int median(std::vector<int> values) {
    if (values.empty()) {
        return 0;
    }
    const auto middle = values.begin() + static_cast<std::ptrdiff_t>(values.size() / 2);
    std::nth_element(values.begin(), middle, values.end());
    return *middle;
}

} // namespace

std::optional<Miss> LevelPrediction::commonMiss() const {
    const auto most = std::max_element(misses.begin(), misses.end());
    if (*most == 0) {
        return std::nullopt;
    }
    // The position is the miss itself, so counts of {3, 5, 5, 0} give index 1, Corner.
    return static_cast<Miss>(most - misses.begin());
}

const char* SimulatedPlayers::name(Miss miss) {
    return kMissNames.at(static_cast<std::size_t>(miss));
}

HandStroke SimulatedPlayers::stroke(int player, const LevelDefinition& level,
                                    const LevelSolution& solution) const {
    HandRandom random(HandRandom::streamSeed(seed_, static_cast<std::uint64_t>(player)));
    // Traits must be the first draws from the fresh generator: that keeps them the same on every
    // level, however many numbers the stroke then uses.
    const HandTraits traits = HandTraits::draw(random);
    return SimulatedHand(traits, random).draw(level, solution);
}

std::optional<Miss> SimulatedPlayers::judge(const HandStroke& stroke, const LevelDefinition& level,
                                            const LevelSolution& solution) {
    const std::vector<bool> reached = stroke.stroke.reached(level);
    // Going in visiting order reports the earliest point missed, and returning there counts a
    // failed stroke once.
    for (int index : solution.order) {
        const auto i = static_cast<std::size_t>(index);
        if (reached[i]) {
            continue;
        }
        if (std::find(stroke.forgotten.begin(), stroke.forgotten.end(), index) != stroke.forgotten.end()) {
            return Miss::Forgot;
        }
        // If the intended path came close enough, only the wander can have lost the point;
        // otherwise the bent corners led away from it.
        return planReaches(stroke.plan, level.points[i], level.touchRadius) ? Miss::Wobble : Miss::Corner;
    }
    if (stroke.stroke.storedSamples() > StrokeRule::kMaxJudgedSamples) {
        return Miss::Samples;
    }
    return std::nullopt;
}

LevelPrediction SimulatedPlayers::predict(const LevelDefinition& level, const LevelSolution& solution) const {
    LevelPrediction prediction;
    prediction.solution = solution;
    prediction.players = players_;
    std::vector<int> samples;
    samples.reserve(static_cast<std::size_t>(players_));
    for (int player = 0; player < players_; ++player) {
        const HandStroke drawn = stroke(player, level, solution);
        samples.push_back(drawn.stroke.storedSamples());
        if (const std::optional<Miss> miss = judge(drawn, level, solution)) {
            ++prediction.misses[static_cast<std::size_t>(*miss)];
        } else {
            ++prediction.passed;
        }
    }
    prediction.medianSamples = median(std::move(samples));
    return prediction;
}

std::vector<float> SimulatedPlayers::passRates(const std::vector<LevelPrediction>& predictions) {
    std::vector<float> rates;
    rates.reserve(predictions.size());
    for (const LevelPrediction& prediction : predictions) {
        rates.push_back(prediction.passRate());
    }
    return rates;
}

std::vector<LevelPrediction> SimulatedPlayers::predictAll(const std::vector<LevelDefinition>& levels) const {
    // Sized before the threads start, so each writes to its own element without a lock and results
    // keep the order of `levels`.
    std::vector<LevelPrediction> predictions(levels.size());
    std::atomic<std::size_t> next{0};
    const auto work = [&] {
        // The atomic increment gives each index to one thread, and a thread that finishes early
        // simply takes the next level.
        for (std::size_t k = next++; k < levels.size(); k = next++) {
            predictions[k] = predict(levels[k], LevelSolver::solve(levels[k]));
        }
    };
    // hardware_concurrency may return 0, hence the floor of 1; three levels never use more than
    // three threads.
    const std::size_t threads = std::min({std::size_t{std::max(std::thread::hardware_concurrency(), 1u)},
                                          std::size_t{kMaxThreads}, levels.size()});
    std::vector<std::thread> pool;
    // Where no thread can be had (a build without them), the calling thread plays every level.
    try {
        // Counting starts at 1 because the calling thread is a worker too.
        for (std::size_t t = 1; t < threads; ++t) {
            pool.emplace_back(work);
        }
    } catch (const std::system_error&) {
    }
    work();
    // The workers hold references to this function's locals, so all must end before it returns.
    for (std::thread& thread : pool) {
        thread.join();
    }
    return predictions;
}

} // namespace Kyrron
