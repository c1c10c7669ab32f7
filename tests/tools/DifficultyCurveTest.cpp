/*
 * Checks the rules for predicted first-try pass rates along a catalogue, and the ordering that
 * makes a list of levels keep them. The curve tests start from goodCurve, mostly bend an entry or
 * two, and compare the levels that are faulted. The ordering tests take rates out of order, get a
 * list of indices from arrange, lay the rates out with inOrder and put the result through the same
 * fault check. Rates are indexed from 0, but faults and rests are numbered from level 1.
 */
#include "tools/levels/DifficultyCurve.h"
#include "tools/levels/CurveOrder.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <numeric>

namespace {

using Kyrron::CurveOrder;
using Kyrron::DifficultyCurve;

// `count` levels: ten teaching ones from 99 % down to 95 %, then a fall of 0.7 points a level
// from 94 %, with a rest 20 points up at levels 20, 30, ...
std::vector<float> goodCurve(std::size_t count) {
    std::vector<float> rates;
    for (std::size_t i = 0; i < count; ++i) {
        const auto n = static_cast<float>(i);
        rates.push_back(i < 10 ? 0.99f - 0.004f * n : 0.94f - 0.007f * (n - 10.0f));
        // The last level gets no rest, because a rest must be easier than a neighbour on both
        // sides. Level 40 of 60 shows the sum: 0.94 - 0.007 * 29 = 0.737, and the rest lifts it to
        // 0.937.
        if (i >= 19 && (i + 1) % 10 == 0 && i + 1 < count) {
            rates.back() += 0.2f;
        }
    }
    return rates;
}

// A name for each level, as the catalogue's templates have.
std::vector<std::string> names(std::size_t count) {
    std::vector<std::string> out;
    for (std::size_t i = 0; i < count; ++i) {
        out.push_back("level_" + std::to_string(i + 1));
    }
    return out;
}

// Reduces the faults to their level numbers in the order found. Comparing the whole list also
// catches faults that a test did not expect.
std::vector<int> faultLevels(const std::vector<float>& rates) {
    std::vector<int> levels;
    for (const Kyrron::CurveFault& fault : DifficultyCurve(rates).faults()) {
        levels.push_back(fault.level);
    }
    return levels;
}

TEST(DifficultyCurve, AGentleFallWithRestsKeepsEveryRule) {
    // Up to 10 there are only teaching levels, 22 has a single rest at level 20, and 100 and 120
    // end on a level where a rest would otherwise fall.
    for (std::size_t count : {1u, 5u, 10u, 22u, 100u, 120u}) {
        EXPECT_EQ(faultLevels(goodCurve(count)), std::vector<int>{}) << count << " levels";
    }
    // Near 100 % a rest cannot be 10 points easier: half the gap to 100 % will do.
    std::vector<float> high(40, 0.0f);
    for (std::size_t i = 0; i < high.size(); ++i) {
        high[i] = 0.96f - 0.001f * static_cast<float>(i);
    }
    // Level 20 stands 4.8 points above level 19 (94.2 %), less than the usual 10. The gap from
    // there to 100 % is 5.8 points, and half of it, 2.9, is enough.
    high[19] = high[29] = 0.99f;
    EXPECT_EQ(faultLevels(high), std::vector<int>{});
}

TEST(DifficultyCurve, EachBrokenRuleIsFoundAtItsLevel) {
    struct Case {
        const char* what;
        std::vector<float> rates;
        std::vector<int> levels;
        const char* message;
    };
    // Edits a copy of a curve that keeps every rule, so a fault can come only from the edit.
    const auto edited = [](std::size_t count, auto edit) {
        std::vector<float> rates = goodCurve(count);
        edit(rates);
        return rates;
    };
    // The message is that of the first fault only. An edit can fault several levels: an extra rest
    // at 25 is too close to 20 and makes 30 too close to 25, and without the rest at 30 it is
    // level 40 that comes too late. In the climbing case level 46 (84.5 %) is harder than 45 (85.2
    // %) and still faulted, so a level is not measured only against the one just before it.
    const std::vector<Case> cases = {
        {"a hard first level",
         edited(60, [](auto& r) { r[0] = 0.85f; }),
         {1},
         "predicted to be passed at the first try by 85.0 % of players, fewer than the 90.0 % level 1 needs"},
        {"a spike of difficulty",
         edited(60, [](auto& r) { r[34] -= 0.25f; }),
         {35},
         "predicted pass rate 52.2 %, 25.0 points below the mean of its neighbours (77.2 %): more than 15"},
        {"two rests five levels apart",
         edited(60, [](auto& r) { r[24] += 0.2f; }),
         {25, 30},
         "a rest level 5 levels after the rest at level 20: rests come every 8 to 12 levels"},
        {"a rest left out",
         edited(60, [](auto& r) { r[29] -= 0.2f; }),
         {40},
         "a rest level 20 levels after the rest at level 20: rests come every 8 to 12 levels"},
        {"no rest at all",
         std::vector<float>(40, 0.95f),
         {10},
         "no rest level in the 30 levels after it, to the last: rests come every 8 to 12 levels (a rest is "
         "easier than both its neighbours by 10 points, or by half their gap to 100 %)"},
        {"three levels climbing back",
         edited(60, [](auto& r) { r[44] += 0.15f, r[45] += 0.15f, r[46] += 0.15f; }),
         {45, 46, 47},
         "predicted pass rate 85.2 %, 14.3 points easier than level 44 before it (70.9 %) and no rest: the "
         "curve "
         "climbs back"},
    };
    for (const Case& c : cases) {
        const std::vector<Kyrron::CurveFault> faults = DifficultyCurve(c.rates).faults();
        EXPECT_EQ(faultLevels(c.rates), c.levels) << c.what;
        // Must come before front(), which is undefined on an empty list.
        ASSERT_FALSE(faults.empty()) << c.what;
        EXPECT_EQ(faults.front().message, c.message) << c.what;
    }
}

// A rest may stand far above its neighbours: they then sit well below the mean of theirs, and
// that is no spike; but the levels beside a spike are no rests.
TEST(DifficultyCurve, ARestsNeighboursMaySitFarBelowTheirNeighboursMean) {
    std::vector<float> rates = goodCurve(60);
    // Level 39 (74.4 %) now lies about 12.7 points below the mean of levels 38 and 40 (87.1 %),
    // within the 15 points allowed.
    rates[39] = 0.99f;
    EXPECT_EQ(faultLevels(rates), std::vector<int>{});
    // isRest takes the index from 0, so 39 asks about level 40.
    EXPECT_TRUE(DifficultyCurve(rates).isRest(39));
    EXPECT_FALSE(DifficultyCurve(rates).isRest(38));

    rates = goodCurve(60);
    // Level 35 drops to 47.2 %. Level 34 is far easier than that but harder than level 33, and
    // level 36 is only 0.7 points easier than level 37, so neither beats both neighbours by enough
    // to be a rest.
    rates[34] -= 0.3f;
    EXPECT_FALSE(DifficultyCurve(rates).isRest(33));
    EXPECT_FALSE(DifficultyCurve(rates).isRest(35));
}

TEST(CurveOrder, ShuffledLevelsAreOrderedToKeepTheRulesWithTheTeachingLevelsInPlace) {
    for (std::size_t count : {15u, 100u, 123u}) {
        // Teaching levels first, then rates in no order, a few of them the same.
        std::vector<float> rates;
        // As 37 and 50 share no factor, the remainders run through all 50 values before repeating,
        // so levels 50 places apart have equal rates. They lie between 15 % and 93.4 %; index 10
        // gives 370 % 50 = 20 and a rate of 47 %.
        for (std::size_t i = 0; i < count; ++i) {
            rates.push_back(i < 10 ? 0.99f - 0.005f * static_cast<float>(i)
                                   : 0.15f + 0.8f * static_cast<float>((i * 37) % 50) / 50.0f);
        }
        const std::vector<std::string> named = names(count);
        const std::vector<std::size_t> order = CurveOrder::arrange(rates, named);
        std::vector<std::size_t> sorted = order;
        std::sort(sorted.begin(), sorted.end());
        // The indices in their natural order. The sorted result must equal them, which rules out a
        // level lost or used twice.
        std::vector<std::size_t> each(count);
        std::iota(each.begin(), each.end(), std::size_t{0});
        ASSERT_EQ(sorted, each) << "every level once";
        EXPECT_TRUE(std::equal(each.begin(), each.begin() + 10, order.begin()));

        const std::vector<float> curve = CurveOrder::inOrder(rates, order);
        EXPECT_EQ(faultLevels(curve), std::vector<int>{}) << count << " levels";
        std::vector<int> rests;
        // The bound leaves out the last level: 100 levels have rests from 20 to 90, 123 have them
        // up to 120, and 15 have none.
        for (int level = 20; level < static_cast<int>(count); level += 10) {
            rests.push_back(level);
        }
        EXPECT_EQ(DifficultyCurve(curve).restLevels(), rests) << count << " levels";
        std::vector<std::string> namedInOrder;
        for (std::size_t index : order) {
            namedInOrder.push_back(named[index]);
        }
        // Arranging a list that is already arranged must change nothing, so the result is the
        // natural order. The names are moved along with their rates first, so that each level
        // keeps its own.
        EXPECT_EQ(CurveOrder::arrange(curve, namedInOrder), each)
            << "ordered again, " << count << " levels move";
        // Between the rests, from the easiest to the hardest.
        for (std::size_t place = 11; place < count; ++place) {
            // place counts from 0, so as a number it is also the level before: place 20 is level
            // 21, just after the rest at level 20. The rest and the level after it are skipped, as
            // the rate jumps up and falls back there.
            const bool afterRest =
                std::find(rests.begin(), rests.end(), static_cast<int>(place)) != rests.end();
            const bool rest =
                std::find(rests.begin(), rests.end(), static_cast<int>(place) + 1) != rests.end();
            if (!afterRest && !rest) {
                EXPECT_LE(curve[place], curve[place - 1]) << "level " << place + 1;
            }
        }
    }
}

TEST(CurveOrder, ACurveNoOrderCanMendKeepsItsFault) {
    std::vector<float> rates = goodCurve(30);
    // Level 1 needs 90 % and stays in front whatever its rate, so its fault must remain. It must
    // also be the only one: the other levels still have to keep the rules.
    rates[0] = 0.5f;
    const std::vector<std::size_t> order = CurveOrder::arrange(rates, names(rates.size()));
    EXPECT_EQ(order.front(), 0u) << "the first level teaches, it stays";
    EXPECT_EQ(faultLevels(CurveOrder::inOrder(rates, order)), std::vector<int>{1});
}

} // namespace
