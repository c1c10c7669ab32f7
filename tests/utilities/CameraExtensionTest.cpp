/*
 * Checks that a camera is found by the exact name of the object holding it, skipping inactive and
 * destroyed ones.
 */
#include "utilities/CameraExtension.h"

#include "tests/support/TestWorld.h"

#include <gtest/gtest.h>

namespace {

class CameraExtensionTest : public kyrtest::TestWorld {
protected:
    plat::Camera& camera(const std::string& name) {
        return world.createObject(name).addComponent<plat::Camera>();
    }
};

TEST_F(CameraExtensionTest, FindsTheFirstActiveCameraOfThatObjectName) {
    // Three objects are called `UI`: the first is switched off, so the second is expected, and the
    // third must not replace it.
    auto& off = camera("UI");
    off.object().setActive(false);
    auto& ui = camera("UI");
    camera("UI");
    auto& gone = camera("Overlay");
    world.destroy(gone);
    // Only the child carries a camera, so `Main` finds it and the parent's name does not.
    auto& holder = world.createObject("Rig");
    auto& nested = holder.createChild("Main").addComponent<plat::Camera>();

    EXPECT_EQ(CameraExtension::getCameraByName("UI"), &ui);
    EXPECT_EQ(CameraExtension::getCameraByName("Main"), &nested) << "any depth";
    EXPECT_EQ(CameraExtension::getCameraByName("Overlay"), nullptr) << "destroyed";
    EXPECT_EQ(CameraExtension::getCameraByName("ui"), nullptr) << "names compare exactly";
    EXPECT_EQ(CameraExtension::getCameraByName("Rig"), nullptr) << "an object without a camera";
    EXPECT_EQ(CameraExtension::getCameraByName(""), nullptr);
}

} // namespace
