/*
 * Checks small numeric helpers: interpolation and its inverse without limits on the result,
 * clamping, filtering a line's ends by an interval, and a point on an arc. The interpolation tests
 * run over tables of argument triples with the expected result.
 */
#include "utilities/MathExtends.h"

#include "tests/utilities/VectorNear.h"

#include <gtest/gtest.h>

#include <string>
#include <tuple>
#include <vector>

namespace {

using Triple = std::tuple<float, float, float>;

TEST(MathExtends, LerpWithOutClampExtrapolates) {
    // The result is a + (b - a) * t, so 4 and -4 at 0.25 give 4 - 2 = 2, and a t outside 0 to 1
    // goes past the ends.
    const std::vector<std::pair<Triple, float>> cases = {
        {{0, 10, 0.5f}, 5},
        {{0, 10, 1.5f}, 15},
        {{0, 10, -0.5f}, -5},
        {{4, -4, 0.25f}, 2},
    };
    for (const auto& [arguments, expected] : cases) {
        const auto [a, b, t] = arguments;
        EXPECT_FLOAT_EQ(MathExtends::LerpWithOutClamp(a, b, t), expected) << a << " " << b << " " << t;
    }
}

TEST(MathExtends, InverseLerpWithOutClampDividesByTheDistance) {
    // Equal ends give 1 instead of a division by zero. For 10, 0 and 5 the result is (5 - 10) / 10
    // = -0.5.
    const std::vector<std::pair<Triple, float>> cases = {
        {{5, 5, 7}, 1},
        {{0, 10, 5}, 0.5f},
        {{0, 10, 15}, 1.5f},
        {{0, 10, -5}, -0.5f},
        // b below a: the sign follows t - a, not the direction from a to b.
        {{10, 0, 5}, -0.5f},
        {{10, 0, 15}, 0.5f},
    };
    for (const auto& [arguments, expected] : cases) {
        const auto [a, b, t] = arguments;
        EXPECT_FLOAT_EQ(MathExtends::InverseLerpWithOutClamp(a, b, t), expected) << a << " " << b << " " << t;
    }
}

TEST(MathExtends, ClampTakesValueThenMaxThenMin) {
    EXPECT_EQ(MathExtends::Clamp(5, 10, 0), 5);
    EXPECT_EQ(MathExtends::Clamp(-1, 10, 0), 0);
    EXPECT_EQ(MathExtends::Clamp(11, 10, 0), 10);
    EXPECT_EQ(MathExtends::Clamp(10, 10, 0), 10);
    EXPECT_FLOAT_EQ(MathExtends::Clamp(0.5f, 0.25f, 0.0f), 0.25f);
    // Works on other ordered types too: `m` lies above the maximum `k`.
    EXPECT_EQ(MathExtends::Clamp(std::string("m"), std::string("k"), std::string("c")), "k");
    // Crossed bounds: the min test comes first.
    EXPECT_EQ(MathExtends::Clamp(5, 0, 10), 10);
}

TEST(MathExtends, IntersectLineKeepsTheEndsInsideTheClosedInterval) {
    EXPECT_EQ(MathExtends::intersectLine(0, 10, 5, 12), (std::vector<float>{5}));
    EXPECT_EQ(MathExtends::intersectLine(10, 0, 0, 10), (std::vector<float>{0, 10}));
    // The first two arguments bound the interval, in either order. The ends that lie inside come
    // back in the order they were passed, not sorted.
    EXPECT_EQ(MathExtends::intersectLine(0, 10, 7, 3), (std::vector<float>{7, 3}));
    // The line covers the whole interval, but neither of its ends lies inside, so nothing is
    // returned.
    EXPECT_EQ(MathExtends::intersectLine(0, 10, -1, 11), (std::vector<float>{}));
}

TEST(MathExtends, ParaboldDrawLiftsStraightUp) {
    EXPECT_TRUE(kyrtest::vectorNear(MathExtends::paraboldDraw({0, 0, 0}, {10, 0, 0}, 2, 0.5f), {5, 2, 0}));
    // The straight line is at (5, 5) halfway, and the full height of 1 is added to y there. At t =
    // 0 nothing is added.
    EXPECT_TRUE(kyrtest::vectorNear(MathExtends::paraboldDraw({0, 0, 0}, {10, 10, 0}, 1, 0.5f), {5, 6, 0}));
    EXPECT_TRUE(kyrtest::vectorNear(MathExtends::paraboldDraw({0, 10, 0}, {10, 0, 0}, 1, 0.5f), {5, 6, 0}));
    EXPECT_TRUE(kyrtest::vectorNear(MathExtends::paraboldDraw({0, 0, 0}, {10, 10, 0}, 1, 0.0f), {0, 0, 0}));
}

} // namespace
