/*
 * Checks that GetOrAddComponent returns the component an object already has, and attaches a new
 * one when there is none or the old one has been destroyed.
 */
#include "utilities/SceneObjectUltis.h"

#include "platform/render/Camera.h"
#include "tests/support/TestWorld.h"

#include <gtest/gtest.h>

namespace {

class SceneObjectUltisTest : public kyrtest::TestWorld {};

TEST_F(SceneObjectUltisTest, GetOrAddComponentAttachesOnlyWhenMissing) {
    auto& object = world.createObject("Holder");
    plat::Camera& added = SceneObjectUltis::GetOrAddComponent<plat::Camera>(object);
    EXPECT_TRUE(added.isActive()) << "attached to a live object, it comes to life";
    // Moved away from the default of 5, so that the value tells a new camera from a reused one.
    added.orthographicSize = 3.0f;

    plat::Camera& again = SceneObjectUltis::GetOrAddComponent<plat::Camera>(object);
    EXPECT_EQ(&again, &added);
    EXPECT_EQ(object.components().size(), 1u);

    world.destroy(added);
    plat::Camera& fresh = SceneObjectUltis::GetOrAddComponent<plat::Camera>(object);
    EXPECT_NE(&fresh, &added) << "a destroyed component does not count";
    EXPECT_EQ(fresh.orthographicSize, 5.0f);
}

} // namespace
