/*
 * Builds a play order in two steps: a first arrangement with the easiest levels on the rest
 * places, then swaps that bring each rest closer to its aim. Level indices are split between the
 * fixed teaching levels, rests_ and main_, and order() merges them again. Every swap is tried on a
 * copy and kept only if DifficultyCurve finds no fault in the whole order. The rates and names are
 * held by reference and must outlive the object.
 */
#include "tools/levels/CurveOrder.h"

#include "tools/levels/DifficultyCurve.h"

#include <algorithm>
#include <cmath>
#include <numeric>

namespace Kyrron {

CurveOrder::CurveOrder(const std::vector<float>& rates, const std::vector<std::string>& names)
    : rates_(rates), names_(names) {
    teaching_ = std::min(rates.size(), static_cast<std::size_t>(DifficultyCurve::kTeachingLevels));
    main_.resize(rates.size() - teaching_);
    std::iota(main_.begin(), main_.end(), teaching_);
    sortMain();
    // A rest needs a level after it; the last stretch is then shorter than kRestEvery.
    if (teaching_ == static_cast<std::size_t>(DifficultyCurve::kTeachingLevels)) {
        // Places count from 0. Were there 5 teaching levels, rests would fall on places 14 and 24,
        // that is levels 15 and 25; the second needs at least 26 levels, so that one follows it.
        for (std::size_t place = teaching_ - 1 + kRestEvery; place + 1 < rates.size(); place += kRestEvery) {
            restPlaces_.push_back(place);
        }
    }
    // At first the easiest levels rest: the most lift there is.
    rests_.assign(main_.begin(), main_.begin() + static_cast<std::ptrdiff_t>(restPlaces_.size()));
    main_.erase(main_.begin(), main_.begin() + static_cast<std::ptrdiff_t>(restPlaces_.size()));
}

bool CurveOrder::before(std::size_t a, std::size_t b) const {
    // The names settle equal rates, so the sort has one possible result whatever order the levels
    // came in.
    return rates_[a] != rates_[b] ? rates_[a] > rates_[b] : names_[a] < names_[b];
}

void CurveOrder::sortMain() {
    std::sort(main_.begin(), main_.end(), [&](std::size_t a, std::size_t b) { return before(a, b); });
}

std::vector<std::size_t> CurveOrder::order() const {
    std::vector<std::size_t> out(teaching_);
    std::iota(out.begin(), out.end(), std::size_t{0});
    auto rest = rests_.begin();
    auto level = main_.begin();
    for (std::size_t place = teaching_; place < rates_.size(); ++place) {
        const bool resting = std::find(restPlaces_.begin(), restPlaces_.end(), place) != restPlaces_.end();
        // rests_ has one level for each rest place and main_ has the remainder, so neither
        // iterator runs past its end.
        out.push_back(resting ? *rest++ : *level++);
    }
    return out;
}

std::vector<float> CurveOrder::inOrder(const std::vector<float>& rates,
                                       const std::vector<std::size_t>& order) {
    std::vector<float> out;
    out.reserve(order.size());
    for (std::size_t index : order) {
        out.push_back(rates[index]);
    }
    return out;
}

bool CurveOrder::keepsTheRules(const std::vector<std::size_t>& order) const {
    return DifficultyCurve(inOrder(rates_, order)).faults().empty();
}

// Candidates are tried nearest the aim first: the aim is twice the lift the rule asks for, a
// rest that is plainly one without being a gift.
void CurveOrder::moderateRest(std::size_t j) {
    const std::vector<float> current = inOrder(rates_, order());
    const std::size_t place = restPlaces_[j];
    // Both neighbours exist, as the constructor places no rest at either end. With neighbours at
    // 0.6 and 0.5 and a lift of 0.1, the aim is 0.6 + 0.2 = 0.8.
    const float neighbour = std::max(current[place - 1], current[place + 1]);
    const float aim = std::min(1.0f, neighbour + 2.0f * DifficultyCurve::restLift(neighbour));
    std::vector<std::size_t> candidates = main_;
    std::sort(candidates.begin(), candidates.end(), [&](std::size_t a, std::size_t b) {
        const float offA = std::abs(rates_[a] - aim), offB = std::abs(rates_[b] - aim);
        return offA != offB ? offA < offB : before(a, b);
    });
    for (std::size_t candidate : candidates) {
        // Candidates come nearest first, so once one is no nearer than the present rest, none
        // after it can be.
        if (std::abs(rates_[candidate] - aim) >= std::abs(rates_[rests_[j]] - aim)) {
            return;
        }
        CurveOrder trial = *this;
        // The old rest takes the candidate's slot in main_, and the sort then moves it to its
        // place. That can shift the neighbours of other rests too, so the whole order is checked.
        std::replace(trial.main_.begin(), trial.main_.end(), candidate, rests_[j]);
        trial.rests_[j] = candidate;
        trial.sortMain();
        if (keepsTheRules(trial.order())) {
            // The reference members rule out assigning the whole object, so the two changed lists
            // are moved over one by one.
            main_ = std::move(trial.main_);
            rests_ = std::move(trial.rests_);
            return;
        }
    }
}

std::vector<std::size_t> CurveOrder::arrange(const std::vector<float>& passRates,
                                             const std::vector<std::string>& names) {
    CurveOrder curve(passRates, names);
    // If even the easiest rests break a rule, the first arrangement is returned unchanged, so a
    // caller cannot take the result as proof that the rules hold.
    if (curve.keepsTheRules(curve.order())) {
        // Testing before the decrement lets the unsigned index run 2, 1, 0 for three rests and not
        // at all for none.
        for (std::size_t j = curve.restPlaces_.size(); j-- > 0;) {
            curve.moderateRest(j);
        }
    }
    return curve.order();
}

} // namespace Kyrron
