/*
 * Samples points on a thrown arc and measures its length, comparing both with values worked out by
 * hand. The arc cases vary the chord between the ends, from level through sloped to vertical,
 * because the direction of the lift depends on it.
 */
#include "utilities/Vector2Ultis.h"

#include "tests/utilities/VectorNear.h"

#include <gtest/gtest.h>

#include <cmath>

namespace {

// The lift follows 4 * height * t * (1 - t): with height 2 it is 2 at t = 0.5, 1.5 at t = 0.25,
// and 0 at both ends.
TEST(Vector2UltisSampleParabola, RisesByTheHeightAtTheMiddleOfALevelThrow) {
    EXPECT_TRUE(kyrtest::vectorNear(Vector2Ultis::SampleParabola({0, 0, 0}, {10, 0, 0}, 2, 0.5f), {5, 2, 0}));
    EXPECT_TRUE(
        kyrtest::vectorNear(Vector2Ultis::SampleParabola({0, 0, 0}, {10, 0, 0}, 2, 0.25f), {2.5f, 1.5f, 0}));
    EXPECT_TRUE(kyrtest::vectorNear(Vector2Ultis::SampleParabola({0, 0, 0}, {10, 0, 0}, 2, 0.0f), {0, 0, 0}));
    EXPECT_TRUE(
        kyrtest::vectorNear(Vector2Ultis::SampleParabola({0, 0, 0}, {10, 0, 0}, 2, 1.0f), {10, 0, 0}));
}

// The middle of both chords is (5, 5), and a lift of 1 along the unit normal moves it by about
// 0.707 on each axis. The normal with positive y is the one used, whether the chord rises or
// falls.
TEST(Vector2UltisSampleParabola, LiftsAtRightAnglesToASlopedChord) {
    const float half = std::sqrt(0.5f);
    EXPECT_TRUE(kyrtest::vectorNear(Vector2Ultis::SampleParabola({0, 0, 0}, {10, 10, 0}, 1, 0.5f),
                                    {5 - half, 5 + half, 0}));
    EXPECT_TRUE(kyrtest::vectorNear(Vector2Ultis::SampleParabola({0, 10, 0}, {10, 0, 0}, 1, 0.5f),
                                    {5 + half, 5 + half, 0}));
}

TEST(Vector2UltisSampleParabola, EndsStraightAboveEachOtherStayOnTheirLine) {
    const glm::vec3 point = Vector2Ultis::SampleParabola({0, 0, 0}, {0, 10, 0}, 1, 0.5f);
    EXPECT_TRUE(kyrtest::vectorNear(point, {0, 5, 0}));
}

TEST(Vector2UltisParabolLength, MeasuresNinetyNineHundredthsOfTheArc) {
    EXPECT_NEAR(Vector2Ultis::ParabolLength({0, 0, 0}, {10, 0, 0}, 0), 9.9f, 1e-4f);
    // The ends differ in z alone and the result is 0, so depth does not count towards the length.
    EXPECT_NEAR(Vector2Ultis::ParabolLength({0, 0, 0}, {0, 0, 10}, 0), 0.0f, 1e-6f);
    // The full arc is about 11 units long, so 10.5 is a loose lower bound that a flat measurement
    // of 9.9 would miss.
    EXPECT_GT(Vector2Ultis::ParabolLength({0, 0, 0}, {10, 0, 0}, 2), 10.5f);
}

} // namespace
