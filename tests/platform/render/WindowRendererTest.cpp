/*
 * Runs the renderer with a window at half the design size and checks that drawing is scaled to it,
 * and that frames are kept for screenshots just on request.
 */
#include "platform/render/Renderer.h"
#include "tests/platform/render/RenderFixture.h"

#include <cstdlib>

namespace {

plat::RendererSettings smallWindow() {
    // No display in tests: SDL's dummy video driver still opens windows with a software renderer.
    ::setenv("SDL_VIDEODRIVER", "dummy", 1);
    plat::RendererSettings s;
    s.target = plat::RenderTarget::Window;
    s.windowSize = {360, 640};
    return s;
}

class WindowRendererTest : public kyrtest::RenderFixture {
protected:
    WindowRendererTest() : RenderFixture(smallWindow()) {}
};

TEST_F(WindowRendererTest, DrawsInDesignPixelsScaledToTheWindow) {
    ASSERT_TRUE(renderer.hasWindow());
    EXPECT_FALSE(renderer.keepsFrames());
    // A frame is rendered first, so the failed screenshot is down to keeping being off.
    world.requestRender();
    world.frame();
    EXPECT_FALSE(renderer.saveScreenshot(dir.path() / "nothing.png"))
        << "a window keeps no frame unless asked";

    renderer.setKeepFrames(true);
    sketch([](plat::Canvas& c) {
        c.drawRect({-1, 2}, {1, 1}, 0, {1, 0, 0, 1});
    }); // design 168..296 x 320..448
    const kyrtest::Picture shot = shoot();
    ASSERT_TRUE(shot.loaded());
    EXPECT_EQ(shot.width(), 360);
    EXPECT_EQ(shot.height(), 640);
    // The window halves the design range to 84..148 x 160..224, with this point at its centre.
    EXPECT_EQ(shot.at(116, 192), kyrtest::kRed);
    EXPECT_EQ(shot.at(180, 320), kyrtest::kBlack);
}

} // namespace
