/*
 * Draws a disc onto a recording canvas to check how its object's transform reaches the drawn
 * values, then drives the disc's end angle with tweens on game time. The disc hangs under a parent
 * object, which passes on its position and scale and, when destroyed, takes the disc with it.
 */
#include "tests/platform/shapes/RecordingCanvas.h"
#include "tests/support/TestWorld.h"

#include "platform/shapes/Disc.h"
#include "platform/tween/Tweens.h"

#include <glm/gtc/constants.hpp>

namespace {

class DiscTest : public kyrtest::TestWorld {
protected:
    plat::SceneObject& parent = world.createObject("level");
    plat::Disc& disc = world.createObject("dot", &parent).addComponent<plat::Disc>();
    kyrtest::RecordingCanvas canvas;
};

TEST_F(DiscTest, DrawsAtTheWorldPositionTurnedAndScaledWithTheObject) {
    parent.transform().setLocalPosition({3, 4, 0});
    parent.transform().setLocalScale({2, 2, 1});
    disc.object().transform().setLocalPosition({1, 0, 0});
    disc.object().transform().setAngle2D(90.0f);
    disc.radius = 0.25f;
    disc.thickness = 0.05f;
    disc.startAngle = 0.0f;
    disc.endAngle = glm::pi<float>();
    disc.color = plat::Color{0, 1, 0, 1};

    disc.draw(canvas);
    ASSERT_EQ(canvas.discs.size(), 1u);
    const kyrtest::DrawnDisc& drawn = canvas.discs[0];
    // The parent's scale doubles the local offset, 3 + 2 * 1 = 5, and the radius, 0.25 to 0.5, but
    // not the thickness. The 90 degree turn is added to both ends of the arc: 0 to pi becomes pi/2
    // to 3pi/2.
    EXPECT_NEAR(drawn.center.x, 5.0f, 1e-5);
    EXPECT_NEAR(drawn.center.y, 4.0f, 1e-5);
    EXPECT_FLOAT_EQ(drawn.radius, 0.5f);
    EXPECT_NEAR(drawn.startRadians, glm::half_pi<float>(), 1e-5);
    EXPECT_NEAR(drawn.endRadians, 1.5f * glm::pi<float>(), 1e-5);
    EXPECT_EQ(drawn.thickness, 0.05f);
    EXPECT_EQ(drawn.color, (plat::Color{0, 1, 0, 1}));
}

TEST_F(DiscTest, EndAngleTweenedInDegreesThroughRadiansSweepsToAFullCircle) {
    disc.endAngle = 1.0f;
    world.require<plat::Tweens>().play({
        .getter = [this] { return disc.endAngle * 57.29578f; },
        .setter = [this](float degrees) { disc.endAngle = degrees * 0.017453292f; },
        .from = 0.0f,
        .to = 360.0f,
        .duration = 0.5f,
        .target = disc,
    });
    // play() writes the from value before a frame has run, replacing the 1.0 set above.
    EXPECT_EQ(disc.endAngle, 0.0f) << "the dot starts as an empty arc";
    frames(15);
    // 15 frames are half of the 0.5 s: 1 - (1 - 0.5)^2 = 0.75, and 0.75 * 360 = 270 degrees.
    EXPECT_NEAR(disc.endAngle, 1.5f * glm::pi<float>(), 1e-4) << "out-quad: three quarters at half time";
    frames(15);
    EXPECT_NEAR(disc.endAngle, glm::two_pi<float>(), 1e-5);

    // The dot is destroyed with the level while its tween runs: the setter must not touch it.
    int writes = 0;
    world.require<plat::Tweens>().play({
        .setter =
            [this, &writes](float degrees) {
                disc.endAngle = degrees * 0.017453292f;
                ++writes;
            },
        .from = 0.0f,
        .to = 360.0f,
        .duration = 0.5f,
        .target = disc,
    });
    // Only 5 of the tween's 30 frames run before the destroy, so a tween that lived on would raise
    // the count during the next 30.
    frames(5);
    const int before = writes;
    world.destroy(parent);
    frames(30);
    EXPECT_EQ(writes, before);
}

} // namespace
