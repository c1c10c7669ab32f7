/*
 * Judges a sequence of predicted pass rates, given as fractions from 0 to 1 in play order, and
 * words each broken rule as a fault at a level number. Levels are first classed as rests or dips
 * by comparing them with their direct neighbours, and the checks of spacing and climbing build on
 * those classes. Nothing is stored but the rates, so classes are worked out afresh at each
 * question. An empty sequence has no faults.
 */
#include "tools/levels/DifficultyCurve.h"

#include <fmt/format.h>

#include <algorithm>

namespace Kyrron {

namespace {

constexpr auto kTeaching = static_cast<std::size_t>(DifficultyCurve::kTeachingLevels);

// Indices count from 0 and reported levels from 1.
int number(std::size_t index) {
    return static_cast<int>(index) + 1;
}

} // namespace

DifficultyCurve::DifficultyCurve(std::vector<float> passRates) : rates_(std::move(passRates)) {}

// The share of the gap keeps a rest possible beside very easy levels. Were kRestLift 0.1 and the
// share 0.5, a neighbour at 0.6 would ask for 0.1, but one at 0.9 for only 0.05, as the full lift
// would need a rate of 1.
float DifficultyCurve::restLift(float neighbour) {
    return std::min(kRestLift, kRestShareOfGap * (1.0f - neighbour));
}

// The index must have a neighbour on both sides; callers check that first.
float DifficultyCurve::neighbourMean(std::size_t index) const {
    return 0.5f * (rates_[index - 1] + rates_[index + 1]);
}

// Easier than both neighbours, not only than their mean: a level beside a spike of difficulty is
// then no rest, and the spike does not pass for a rest's neighbour.
bool DifficultyCurve::isRest(std::size_t index) const {
    // Teaching levels are never rests, nor is the last level, which has no level after it to give
    // rest from.
    if (index < kTeaching || index + 1 >= rates_.size()) {
        return false;
    }
    const float easier = std::max(rates_[index - 1], rates_[index + 1]);
    return rates_[index] >= easier + restLift(easier);
}

std::vector<int> DifficultyCurve::restLevels() const {
    std::vector<int> out;
    for (std::size_t i = 0; i < rates_.size(); ++i) {
        if (isRest(i)) {
            out.push_back(number(i));
        }
    }
    return out;
}

bool DifficultyCurve::isDip(std::size_t index) const {
    return index > 0 && index + 1 < rates_.size() && rates_[index] < neighbourMean(index) - kDeepestDip &&
           !isRest(index - 1) && !isRest(index + 1);
}

void DifficultyCurve::firstLevel(std::vector<CurveFault>& out) const {
    if (!rates_.empty() && rates_[0] < kFirstLevelPass) {
        out.push_back({1, fmt::format("predicted to be passed at the first try by {:.1f} % of players, "
                                      "fewer than the {:.1f} % level 1 needs",
                                      100.0f * rates_[0], 100.0f * kFirstLevelPass)});
    }
}

void DifficultyCurve::dips(std::vector<CurveFault>& out) const {
    // The first and last levels are left out, having one neighbour at most.
    for (std::size_t i = 1; i + 1 < rates_.size(); ++i) {
        if (!isDip(i)) {
            continue;
        }
        const float mean = neighbourMean(i);
        out.push_back(
            {number(i), fmt::format("predicted pass rate {:.1f} %, {:.1f} points below the mean of its "
                                    "neighbours ({:.1f} %): more than {:.0f}",
                                    100.0f * rates_[i], 100.0f * (mean - rates_[i]), 100.0f * mean,
                                    100.0f * kDeepestDip)});
    }
}

// The end of the teaching levels counts as the first rest: the curve starts there.
void DifficultyCurve::restSpacing(std::vector<CurveFault>& out) const {
    if (rates_.size() <= kTeaching) {
        return;
    }
    std::size_t last = kTeaching - 1;
    for (std::size_t i = kTeaching; i < rates_.size(); ++i) {
        if (!isRest(i)) {
            continue;
        }
        // A distance in places, not the number of levels between: rests at levels 15 and 25 are 10
        // apart.
        const std::size_t apart = i - last;
        if (apart < static_cast<std::size_t>(kFewestBetweenRests) ||
            apart > static_cast<std::size_t>(kMostBetweenRests)) {
            out.push_back(
                {number(i), fmt::format("a rest level {} levels after the rest at level {}: rests come "
                                        "every {} to {} levels",
                                        apart, number(last), kFewestBetweenRests, kMostBetweenRests)});
        }
        // Moves on even after a badly placed rest, so one misplaced rest is not counted again in
        // every later distance.
        last = i;
    }
    // Only too long a tail is a fault; a short one just means the catalogue ends soon after a
    // rest. With 30 levels and the last rest at index 19, 30 - 1 - 19 = 10 levels follow it.
    if (rates_.size() - 1 - last > static_cast<std::size_t>(kMostBetweenRests)) {
        out.push_back(
            {number(last), fmt::format("no rest level in the {} levels after it, to the last: rests come "
                                       "every {} to {} levels (a rest is easier than both its "
                                       "neighbours by {:.0f} points, or by half their gap to 100 %)",
                                       rates_.size() - 1 - last, kFewestBetweenRests, kMostBetweenRests,
                                       100.0f * kRestLift)});
    }
}

// Measured from the hardest level before that is no spike (a spike has its own finding).
void DifficultyCurve::climbs(std::vector<CurveFault>& out) const {
    // One past the last index stands for "none yet", until the first level that is neither a rest
    // nor a dip.
    std::size_t hardest = rates_.size();
    for (std::size_t i = kTeaching; i < rates_.size(); ++i) {
        if (isRest(i) || isDip(i)) {
            continue;
        }
        // Measuring from the hardest level so far catches a slow drift: after 0.50, the rates 0.53
        // and 0.56 rise by 0.03 each, but the second counts as 0.06.
        if (hardest < rates_.size() && rates_[i] > rates_[hardest] + kHighestClimb) {
            out.push_back(
                {number(i), fmt::format("predicted pass rate {:.1f} %, {:.1f} points easier than level {} "
                                        "before it ({:.1f} %) and no rest: the curve climbs back",
                                        100.0f * rates_[i], 100.0f * (rates_[i] - rates_[hardest]),
                                        number(hardest), 100.0f * rates_[hardest])});
        }
        // A level that climbs back is not harder, so it never becomes the mark, and later levels
        // are still measured from the same one.
        if (hardest == rates_.size() || rates_[i] < rates_[hardest]) {
            hardest = i;
        }
    }
}

std::vector<CurveFault> DifficultyCurve::faults() const {
    std::vector<CurveFault> out;
    firstLevel(out);
    dips(out);
    restSpacing(out);
    climbs(out);
    // The stable sort keeps faults of the same level in the order of the checks above.
    std::stable_sort(out.begin(), out.end(),
                     [](const CurveFault& a, const CurveFault& b) { return a.level < b.level; });
    return out;
}

} // namespace Kyrron
