/*
 * Checks a pair of integer coordinates: equality, arithmetic on each component, conversion to a
 * float vector, and use as a key in a hash set.
 */
#include "utilities/Pos.h"

#include <gtest/gtest.h>

#include <functional>
#include <unordered_set>

namespace {

TEST(Pos, ComparesBothComponents) {
    EXPECT_EQ((Pos{2, 3}), (Pos{2, 3}));
    EXPECT_NE((Pos{2, 3}), (Pos{3, 2}));
    EXPECT_NE((Pos{2, 3}), (Pos{2, 4}));
    EXPECT_NE(Pos::None, Pos::Zero);
    EXPECT_EQ(Pos::None, (Pos{-1, -1}));
    EXPECT_EQ(Pos::Zero, Pos{});
}

TEST(Pos, AddsSubtractsAndScalesComponentWise) {
    EXPECT_EQ((Pos{1, 2} + Pos{10, 20}), (Pos{11, 22}));
    EXPECT_EQ((Pos{1, 2} - Pos{10, 20}), (Pos{-9, -18}));
    EXPECT_EQ((Pos{1, -2} * 3), (Pos{3, -6}));
    EXPECT_EQ((3 * Pos{1, -2}), (Pos{3, -6}));
    EXPECT_EQ((Pos{4, -5}.vec2()), glm::vec2(4.0f, -5.0f));
}

TEST(Pos, EveryPositionHashesToZeroAndStillFindsItsEqual) {
    const std::hash<Pos> hash;
    // With one hash for all positions they share a bucket, so equality alone tells them apart and
    // lookups slow down as a set grows.
    EXPECT_EQ(hash(Pos{2, 3}), 0u);
    EXPECT_EQ(hash(Pos{2, 3}), hash(Pos{2, 3}));
    EXPECT_EQ(hash(Pos::None), 0u);

    // The repeated position is dropped, which leaves two.
    const std::unordered_set<Pos> cells = {Pos{1, 1}, Pos{2, 2}, Pos{1, 1}};
    EXPECT_EQ(cells.size(), 2u);
    EXPECT_TRUE(cells.contains(Pos{2, 2}));
    EXPECT_FALSE(cells.contains(Pos::Zero));
}

} // namespace
