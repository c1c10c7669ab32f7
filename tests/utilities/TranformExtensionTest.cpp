/*
 * Checks the transform helpers by applying them to a child object and reading back its axes,
 * angles or local position. The child hangs under a parent turned 90 degrees about z, so a helper
 * that mixes up local and world space gives a visibly different result. Some tests call a helper
 * several times on the same child, and the later checks then also show that a call replaces the
 * earlier state instead of adding to it. Googletest builds a fresh fixture for each test, so
 * nothing carries over between them.
 */
#include "utilities/TranformExtension.h"

#include "platform/engine/SceneObject.h"
#include "tests/utilities/VectorNear.h"

#include <glm/gtc/quaternion.hpp>
#include <gtest/gtest.h>

#include <cmath>
#include <memory>
#include <utility>
#include <vector>

namespace {

// Serves both as the axis of the flat 2D turns and as the unrotated forward axis, which the local
// rotation checks rely on.
const glm::vec3 kZ(0, 0, 1);

// Takes degrees because the tests are written in them, while glm::angleAxis expects radians. The
// axis must have unit length.
glm::quat aboutAxis(float degrees, const glm::vec3& axis) {
    return glm::angleAxis(glm::radians(degrees), axis);
}

// A root turned a quarter about z with one child, so that local and world rotations differ.
class TranformExtensionTest : public ::testing::Test {
protected:
    TranformExtensionTest()
        : root(plat::SceneObject::makeTemplate("root")), child(root->createChild("child")) {
        root->transform().setLocalRotation(aboutAxis(90, kZ));
    }

    plat::Transform& transform() { return child.transform(); }

    // Declared before child because members are initialised in declaration order, and child is
    // bound to an object created through root.
    std::unique_ptr<plat::SceneObject> root;
    plat::SceneObject& child;
};

// The length of the direction must not matter: (-3, 0) gives the unit vector (-1, 0, 0), and (1,
// 1) gives about 0.707 on both axes.
TEST_F(TranformExtensionTest, RotationDirectPointsTheWorldForwardAlongTheDirection) {
    const float half = std::sqrt(0.5f);
    const std::vector<std::pair<glm::vec2, glm::vec3>> cases = {
        {{1, 0}, {1, 0, 0}},
        {{-3, 0}, {-1, 0, 0}},
        {{1, 1}, {half, half, 0}},
        // Straight up and down have no side for up to stand on and still face their way.
        {{0, 2}, {0, 1, 0}},
        {{0, -1}, {0, -1, 0}},
    };
    for (const auto& [direction, forward] : cases) {
        TranformExtension::RotationDirect(transform(), direction);
        EXPECT_TRUE(kyrtest::vectorNear(transform().forward(), forward))
            << direction.x << ", " << direction.y;
    }
    // The last case in the table was vertical, so the rotation is set again to a level direction,
    // where up can stay exactly on world y.
    TranformExtension::RotationDirect(transform(), {1, 0});
    EXPECT_TRUE(kyrtest::vectorNear(transform().up(), {0, 1, 0}));
}

// Local forward lands on x, and the parent's quarter turn then carries it on to y in world space.
// A helper that wrote the world rotation would leave forward() on x.
TEST_F(TranformExtensionTest, RotationLocalDirectSetsTheLocalRotation) {
    TranformExtension::RotationLocalDirect(transform(), {1, 0});
    EXPECT_TRUE(kyrtest::vectorNear(transform().localRotation() * kZ, {1, 0, 0}));
    EXPECT_TRUE(kyrtest::vectorNear(transform().forward(), {0, 1, 0}));
}

TEST_F(TranformExtensionTest, ANullDirectionLeavesNoRotation) {
    TranformExtension::RotationLocalDirect(transform(), {0, 0});
    EXPECT_TRUE(kyrtest::vectorNear(transform().localRotation() * kZ, kZ));
}

TEST_F(TranformExtensionTest, RotationDirect2DTurnsTheUpAxisTowardsTheDirection) {
    TranformExtension::RotationDirect2D(transform(), {1, 0});
    EXPECT_TRUE(kyrtest::vectorNear(transform().up(), {1, 0, 0}));
    EXPECT_NEAR(transform().angle2D(), -90.0f, 1e-3f);
    // This direction lies at -135 degrees from x, and the up axis starts 90 degrees ahead of x,
    // which gives -225. angle2D() reports the same turn as 135.
    TranformExtension::RotationDirect2D(transform(), {-1, -1});
    EXPECT_NEAR(transform().angle2D(), -225.0f + 360.0f, 1e-3f);
}

// The direction (0, 1) lies at 90 degrees. The expected right axes lie at 90, 0, -90 and 180
// degrees, so the facings take off 0, 90, 180 and 270 degrees, up to a full turn.
TEST_F(TranformExtensionTest, RotationDirect2DTakesOffTheFacingAngle) {
    const std::vector<std::pair<FacingDirection, glm::vec3>> cases = {
        {FacingDirection::RIGHT, {0, 1, 0}},
        {FacingDirection::DOWN, {1, 0, 0}},
        {TranformExtension::FacingDirectionRotate::LEFT, {0, -1, 0}},
        {FacingDirection::UP, {-1, 0, 0}},
    };
    for (const auto& [facing, right] : cases) {
        TranformExtension::RotationDirect2D(transform(), {0, 1}, facing);
        EXPECT_TRUE(kyrtest::vectorNear(transform().right(), right)) << static_cast<int>(facing);
    }
}

// The start is composed as y 40, x 30, z 10. The direction (1, 1) lies at 45 degrees and RIGHT
// takes nothing off, so just the z part changes, from 10 to 45.
TEST_F(TranformExtensionTest, RotationDirect2DWithFacingKeepsTheXAndYEulerAngles) {
    const glm::vec3 xAxis(1, 0, 0);
    const glm::vec3 yAxis(0, 1, 0);
    transform().setRotation(aboutAxis(40, yAxis) * aboutAxis(30, xAxis) * aboutAxis(10, kZ));
    TranformExtension::RotationDirect2D(transform(), {1, 1}, FacingDirection::RIGHT);
    const glm::quat expected = aboutAxis(40, yAxis) * aboutAxis(30, xAxis) * aboutAxis(45, kZ);
    // Comparing two rotated axes pins down the whole rotation and avoids comparing quaternions
    // directly, where q and -q mean the same rotation but differ in each component.
    EXPECT_TRUE(kyrtest::vectorNear(transform().rotation() * xAxis, expected * xAxis));
    EXPECT_TRUE(kyrtest::vectorNear(transform().rotation() * kZ, expected * kZ));
}

// The angle runs from the up axis. At 0 degrees a point 3 away from the origin goes to (0, 3). In
// the second case (1, 3) is 2 away from the pivot (1, 1), so 180 degrees puts it 2 below, at (1,
// -1).
TEST_F(TranformExtensionTest, TranposeAroundLocal2DKeepsTheDistanceToThePivotAndZ) {
    transform().setLocalPosition({3, 0, 5});
    TranformExtension::TranposeAroundLocal2D(transform(), {0, 0}, 0);
    EXPECT_TRUE(kyrtest::vectorNear(transform().localPosition(), {0, 3, 5}));

    transform().setLocalPosition({1, 3, -2});
    TranformExtension::TranposeAroundLocal2D(transform(), {1, 1}, 180);
    EXPECT_TRUE(kyrtest::vectorNear(transform().localPosition(), {1, -1, -2}));
}

// The calls build on each other, so each check also proves that the coordinates set before
// survived. Exact equality is fine because the values are small whole numbers that floats hold
// exactly.
TEST_F(TranformExtensionTest, SettersReplaceOnlyTheirCoordinatesOfTheLocalPosition) {
    transform().setLocalPosition({1, 2, 3});
    TranformExtension::setLocalPosition2D(transform(), {7, 8});
    EXPECT_EQ(transform().localPosition(), glm::vec3(7, 8, 3));
    TranformExtension::setLocaPosX(transform(), -1);
    EXPECT_EQ(transform().localPosition(), glm::vec3(-1, 8, 3));
    TranformExtension::setLocaPosY(transform(), -2);
    EXPECT_EQ(transform().localPosition(), glm::vec3(-1, -2, 3));
    TranformExtension::setLocaPosZ(transform(), -3);
    EXPECT_EQ(transform().localPosition(), glm::vec3(-1, -2, -3));
}

} // namespace
