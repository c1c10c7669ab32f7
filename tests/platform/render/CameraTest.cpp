/*
 * Cameras are placed in a test world to check how they turn screen pixels into world units and
 * back, and which of them counts as the main one. The conversion tests use a table of known points
 * and then round trips at another size; the last test changes which cameras exist and are active,
 * and asks again after each step.
 */
#include "platform/render/Camera.h"
#include "tests/support/TestWorld.h"

#include <glm/gtc/epsilon.hpp>

namespace {

using plat::Camera;

class CameraTest : public kyrtest::TestWorld {
protected:
    Camera& addCamera(const std::string& name, bool main, glm::vec2 position = {}) {
        auto& object = world.createObject(name);
        object.transform().setPosition2D(position);
        auto& camera = object.addComponent<Camera>();
        camera.main = main;
        return camera;
    }
};

// Each component may be off by 1e-4, since the conversions are done in floats.
void expectNear(glm::vec3 actual, glm::vec3 expected) {
    EXPECT_TRUE(glm::all(glm::epsilonEqual(actual, expected, 1e-4f)))
        << "(" << actual.x << ", " << actual.y << ", " << actual.z << ") != (" << expected.x << ", "
        << expected.y << ", " << expected.z << ")";
}

// Screen y grows downwards and world y upwards. At 128 px a unit, (488, 512) lies 128 px right of
// and above the centre (360, 640), which is one unit each way.
struct ScreenPoint {
    const char* where;
    glm::vec3 screen;
    glm::vec3 world; // for a camera at (1, -2)
};

// 720 x 1280 design pixels show 5.625 x 10 world units centred on the camera.
const ScreenPoint kPoints[] = {
    {"centre", {360, 640, 0}, {1, -2, 0}},
    {"top left", {0, 0, 0}, {1 - 2.8125f, 3, 0}},
    {"top right", {720, 0, 0}, {1 + 2.8125f, 3, 0}},
    {"bottom left", {0, 1280, 0}, {1 - 2.8125f, -7, 0}},
    {"bottom right", {720, 1280, 0}, {1 + 2.8125f, -7, 0}},
    {"one unit right and up", {488, 512, 0}, {2, -1, 0}},
    {"depth is the world z", {360, 640, 2.5f}, {1, -2, 2.5f}},
};

TEST_F(CameraTest, MapsCornersAndCentreBothWays) {
    Camera& camera = addCamera("Main", true, {1, -2});
    for (const ScreenPoint& p : kPoints) {
        SCOPED_TRACE(p.where);
        expectNear(camera.screenToWorld(p.screen), p.world);
        expectNear(camera.worldToScreen(p.world), p.screen);
    }
}

TEST_F(CameraTest, RoundTripsAndFollowsItsSize) {
    Camera& camera = addCamera("Main", true, {-0.7f, 3.1f});
    // The size is half the visible height: 5 units over 1280 px give 256 px a unit, and 720 / 256
    // = 2.8125 units of width.
    camera.orthographicSize = 2.5f;
    EXPECT_FLOAT_EQ(camera.pixelsPerUnit(), 256.0f);
    EXPECT_FLOAT_EQ(camera.worldSize().x, 2.8125f);
    // The last point lies outside the screen, so clamping in either direction would break its
    // round trip.
    for (glm::vec3 screen : {glm::vec3(12.5f, 900.25f, 0), glm::vec3(719, 1, 0), glm::vec3(-40, 1500, 0)}) {
        expectNear(camera.worldToScreen(camera.screenToWorld(screen)), screen);
    }
}

TEST_F(CameraTest, MainCameraIsTheFirstActiveOneMarkedMain) {
    EXPECT_EQ(Camera::mainCamera(world), nullptr);
    addCamera("Plain", false);
    EXPECT_EQ(Camera::mainCamera(world), nullptr);

    Camera& sleeping = addCamera("Sleeping", true);
    // It is marked main and older than the other two, so only its being inactive keeps it from
    // being chosen.
    sleeping.object().setActive(false);
    Camera& first = addCamera("First", true);
    Camera& second = addCamera("Second", true);
    EXPECT_EQ(Camera::mainCamera(world), &first);

    world.destroy(first.object());
    EXPECT_EQ(Camera::mainCamera(world), &second);
    sleeping.object().setActive(true);
    // Once active it comes before the second camera, so the order follows creation and not
    // activation.
    EXPECT_EQ(Camera::mainCamera(world), &sleeping);
}

} // namespace
