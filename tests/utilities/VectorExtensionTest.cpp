/*
 * Pins down the conventions of the vector helpers with small hand-computed cases: rounding,
 * turning direction, where angles start and the order of components. Two angle conventions meet
 * here. Rotate turns counter-clockwise, while Angle and Rotate2DAround measure clockwise from the
 * up axis.
 */
#include "utilities/VectorExtension.h"

#include "tests/utilities/VectorNear.h"
#include "utilities/QuaternionExtensions.h"

#include <gtest/gtest.h>

#include <utility>
#include <vector>

namespace {

TEST(VectorExtension, InsertReplacesXAndYAndKeepsZ) {
    EXPECT_EQ(VectorExtension::insert({1, 2, 3}, {4, 5}), glm::vec3(4, 5, 3));
}

TEST(VectorExtension, RotateTurnsCounterClockwise) {
    EXPECT_TRUE(kyrtest::vectorNear(VectorExtension::Rotate({1, 0}, 90), glm::vec2(0, 1)));
    EXPECT_TRUE(kyrtest::vectorNear(VectorExtension::Rotate({1, 0}, -90), glm::vec2(0, -1)));
    EXPECT_TRUE(kyrtest::vectorNear(VectorExtension::Rotate({2, 1}, 180), glm::vec2(-2, -1)));
}

// Flooring would give -2 for -1.9 and -1 for -0.5, so the negative inputs are the ones that tell
// the two roundings apart.
TEST(VectorExtension, ConvetPosTruncatesTowardsZero) {
    EXPECT_EQ(VectorExtension::ConvetPos({1.9f, -1.9f}), (Pos{1, -1}));
    EXPECT_EQ(VectorExtension::ConvetPos({-0.5f, 3.0f}), (Pos{0, 3}));
}

// The result stays non-negative on the left side: (-1, 1) gives 315, not -45.
TEST(VectorExtension, AngleIsACompassAngle) {
    const std::vector<std::pair<glm::vec2, float>> cases = {
        {{0, 1}, 0}, {{1, 1}, 45}, {{1, 0}, 90}, {{0, -1}, 180}, {{-1, 0}, 270}, {{-1, 1}, 315},
    };
    for (const auto& [v, expected] : cases) {
        EXPECT_NEAR(VectorExtension::Angle(v), expected, 1e-4f) << v.x << ", " << v.y;
    }
}

// The distance comes from the third argument, not from the point passed in: (9, 9) ends up 2 away
// from the pivot (0, 0).
TEST(VectorExtension, Rotate2DAroundPlacesThePointAtTheCompassAngle) {
    EXPECT_TRUE(kyrtest::vectorNear(VectorExtension::Rotate2DAround({9, 9}, {0, 0}, 2, 90), glm::vec2(2, 0)));
    EXPECT_TRUE(
        kyrtest::vectorNear(VectorExtension::Rotate2DAround({0, 0}, {1, 1}, 1, 180), glm::vec2(1, 0)));
    EXPECT_TRUE(kyrtest::vectorNear(VectorExtension::Rotate2DAround({0, 0}, {1, 1}, 3, 0), glm::vec2(1, 4)));
}

TEST(VectorExtension, ChangeDestinationByDirectionWalksTheDistanceTowardsTheTarget) {
    EXPECT_TRUE(kyrtest::vectorNear(VectorExtension::changeDestinationByDirection({0, 0, 0}, {10, 0, 0}, 3),
                                    glm::vec3(3, 0, 0)));
    // The offset (3, 4, 0) has length 5, so 10 units along it add (6, 8, 0). The walk goes past
    // the target and is not clamped to it.
    EXPECT_TRUE(kyrtest::vectorNear(VectorExtension::changeDestinationByDirection({1, 1, 1}, {4, 5, 1}, 10),
                                    glm::vec3(7, 9, 1)));
}

TEST(QuaternionExtensions, ToVector4ListsXYZThenW) {
    // The glm constructor takes w first, so 4 is the w that must come out last.
    const glm::quat rotation(4.0f, 1.0f, 2.0f, 3.0f);
    EXPECT_EQ(QuaternionExtensions::ToVector4(rotation), glm::vec4(1, 2, 3, 4));
}

} // namespace
