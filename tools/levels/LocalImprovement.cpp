/*
 * Shortens a visiting order by trying one change after another and keeping each as soon as it
 * measures shorter. Rounds of two passes, reversals then relocations, share the current length by
 * reference, so it stays the measure of the order in hand. The measure is called afresh for each
 * try, so its cost governs the running time.
 */
#include "tools/levels/LocalImprovement.h"

#include <algorithm>

namespace Kyrron {

namespace {

// Below this a change is float noise, and taking it could loop forever.
constexpr float kGain = 1e-5f;

} // namespace

float LocalImprovement::improve(std::vector<int>& order, const Measure& measure, int maxRounds,
                                std::size_t reach) {
    float current = measure(order);
    for (int round = 0; round < maxRounds; ++round) {
        const bool reversed = twoOpt(order, measure, current, kAnywhere);
        const bool moved = orOpt(order, measure, current, reach);
        // Both passes run in each round, as one may open a gain for the other; a round without any
        // would only repeat itself.
        if (!reversed && !moved) {
            break;
        }
    }
    return current;
}

bool LocalImprovement::twoOpt(std::vector<int>& order, const Measure& measure, float& current,
                              std::size_t reach) {
    bool changed = false;
    for (std::size_t i = 0; i + 1 < order.size(); ++i) {
        for (std::size_t j = i + 1; j < order.size() && j - i <= reach; ++j) {
            std::reverse(order.begin() + static_cast<std::ptrdiff_t>(i),
                         order.begin() + static_cast<std::ptrdiff_t>(j) + 1);
            const float candidate = measure(order);
            if (candidate < current - kGain) {
                current = candidate;
                changed = true;
            } else {
                // Reversing the same stretch again restores the order, so a rejected try needs no
                // copy.
                std::reverse(order.begin() + static_cast<std::ptrdiff_t>(i),
                             order.begin() + static_cast<std::ptrdiff_t>(j) + 1);
            }
        }
    }
    return changed;
}

bool LocalImprovement::orOpt(std::vector<int>& order, const Measure& measure, float& current,
                             std::size_t reach) {
    bool changed = false;
    // A stretch as long as the whole order would have nowhere to go.
    for (std::size_t span = 1; span <= 3 && span < order.size(); ++span) {
        for (std::size_t from = 0; from + span <= order.size(); ++from) {
            for (std::size_t to = 0; to + span <= order.size(); ++to) {
                if (to == from || (to > from ? to - from : from - to) > reach) {
                    continue;
                }
                std::vector<int> candidate = order;
                std::vector<int> stretch(candidate.begin() + static_cast<std::ptrdiff_t>(from),
                                         candidate.begin() + static_cast<std::ptrdiff_t>(from + span));
                candidate.erase(candidate.begin() + static_cast<std::ptrdiff_t>(from),
                                candidate.begin() + static_cast<std::ptrdiff_t>(from + span));
                // The target position counts in the order after removal: moving the first of a b c
                // d to 2 leaves b c d, then gives b c a d. The loop bound on it allows insertion
                // at the very end.
                candidate.insert(candidate.begin() + static_cast<std::ptrdiff_t>(to), stretch.begin(),
                                 stretch.end());
                const float length = measure(candidate);
                if (length < current - kGain) {
                    current = length;
                    order = std::move(candidate);
                    changed = true;
                }
            }
        }
    }
    return changed;
}

} // namespace Kyrron
