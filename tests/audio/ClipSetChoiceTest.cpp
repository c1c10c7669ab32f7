/*
 * Checks how one of several weighted sets is chosen: pick maps a given draw onto the running sum
 * of the weights, draw takes a number from a random source, and choose returns an index or kNone.
 * Fixed draws pin the exact boundaries, while seeded runs check the proportions. The sets carry
 * nothing but a weight, since the choice depends on nothing else here.
 */
#include "audio/ClipSetChoice.h"
#include "audio/AudioElementInfos.h"
#include "audio/MusicElementInfos.h"

#include <gtest/gtest.h>

namespace {

using Vyn::Audio::AudioElementInfos;
using Vyn::Audio::ClipSetChoice;
using Vyn::Audio::MusicElementInfos;

template <class Set = AudioElementInfos> std::vector<Set> setsWeighted(std::initializer_list<int> weights) {
    std::vector<Set> sets;
    for (int weight : weights) {
        Set set;
        set.weight = weight;
        sets.push_back(set);
    }
    return sets;
}

TEST(ClipSetChoice, CumulativeWeightsMapEachDrawToItsSet) {
    const auto sets = setsWeighted({3, 1});
    EXPECT_EQ(ClipSetChoice::pick(sets, 0), 0);
    EXPECT_EQ(ClipSetChoice::pick(sets, 1), 0);
    EXPECT_EQ(ClipSetChoice::pick(sets, 2), 0);
    // The weights total 4: draws 0 to 2 fall below the first running sum of 3, and draw 3 is the
    // first to reach set 1.
    EXPECT_EQ(ClipSetChoice::pick(sets, 3), 1);

    const auto withGap = setsWeighted({2, 0, 1});
    EXPECT_EQ(ClipSetChoice::pick(withGap, 1), 0);
    EXPECT_EQ(ClipSetChoice::pick(withGap, 2), 2) << "a set of weight 0 is stepped over";

    const auto even = setsWeighted<MusicElementInfos>({1, 1, 1, 1});
    for (int r = 0; r < 4; ++r) {
        EXPECT_EQ(ClipSetChoice::pick(even, r), r) << "default weights choose the set at index r";
    }
}

TEST(ClipSetChoice, NoSetOrOnlyZeroWeightsChoosesNothing) {
    plat::Random random(7);
    for (const auto& sets : {setsWeighted({}), setsWeighted({0}), setsWeighted({0, 0, 0})}) {
        EXPECT_EQ(ClipSetChoice::draw(sets, random), 0) << "a total of 0 draws 0";
        EXPECT_EQ(ClipSetChoice::choose(sets, random), ClipSetChoice::kNone);
    }
}

TEST(ClipSetChoice, OneSetIsAlwaysChosen) {
    plat::Random random(11);
    const auto sets = setsWeighted({5});
    for (int i = 0; i < 50; ++i) {
        EXPECT_EQ(ClipSetChoice::choose(sets, random), 0);
    }
}

TEST(ClipSetChoice, SeededChoicesFollowTheWeightsAndRepeat) {
    const auto sets = setsWeighted({3, 0, 1});
    auto tally = [&](std::uint32_t seed) {
        plat::Random random(seed);
        std::vector<int> counts(sets.size(), 0);
        for (int i = 0; i < 4000; ++i) {
            ++counts.at(ClipSetChoice::choose(sets, random));
        }
        return counts;
    };
    const std::vector<int> counts = tally(2024);
    EXPECT_EQ(counts[1], 0);
    // Set 0 holds 3 of the total weight of 4, so about 3000 of 4000 choices; 120 is over four
    // standard deviations of roughly 27.
    EXPECT_NEAR(counts[0], 3000, 120);
    EXPECT_NEAR(counts[2], 1000, 120);
    EXPECT_EQ(tally(2024), counts) << "the same seed gives the same choices";
}

} // namespace
