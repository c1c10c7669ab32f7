/*
 * Drives the renderer through small test worlds and checks the result by pixel colours, frame
 * statistics and log lines. Most tests add sketches or labels, take a screenshot with the
 * fixture's shoot() and compare pixels worked out from world positions at 128 pixels a unit.
 * Others step frames themselves to see when drawing happens at all and how long text textures
 * live. The fixture turns off rendering on every frame, so a test either requests a frame or turns
 * that back on.
 */
#include "platform/render/Renderer.h"
#include "platform/render/TextRenderer.h"
#include "tests/platform/render/RenderFixture.h"

#include <glm/gtc/constants.hpp>

#include <array>

namespace {

using kyrtest::kBlack;
using kyrtest::kBlue;
using kyrtest::kGreen;
using kyrtest::kRed;
using kyrtest::kWhite;
using kyrtest::Picture;
using plat::Color;

constexpr Color kRedColor{1, 0, 0, 1};
constexpr Color kGreenColor{0, 1, 0, 1};
constexpr Color kBlueColor{0, 0, 1, 1};

class RendererTest : public kyrtest::RenderFixture {};

TEST_F(RendererTest, DrawsShapesAndTextWhereTheCameraShowsThem) {
    sketch([](plat::Canvas& c) {
        c.drawRect({-1.5f, 3.0f}, {1.0f, 1.0f}, 0.0f, kRedColor); // pixels 104..232 x 192..320
        // The 0.2 thickness is 25.6 pixels, half of it on either side of y = 640. The round ends
        // add 12.8 pixels beyond x = 104 and x = 616, which gives the ranges noted below.
        const std::array<glm::vec2, 3> line{glm::vec2(-2, 0), glm::vec2(0, 0), glm::vec2(2, 0)};
        c.drawPolyline(line, 0.2f, kBlueColor);                               // y 627..653, x 91..629
        c.drawDisc({0.0f, -3.0f}, 0.5f, 0.0f, glm::pi<float>(), kGreenColor); // upper half at (360, 1024)
        c.drawDisc({1.5f, 2.0f}, 0.5f, 0.0f, glm::two_pi<float>(), Color::white(),
                   0.1f); // ring round (552, 384), r 64
    });
    auto& label = world.createObject("Label").addComponent<plat::TextRenderer>();
    label.text = "Kyrron";
    label.height = 0.6f;
    label.object().transform().setPosition2D({0.0f, -4.5f}); // centred on pixel (360, 1216)

    const Picture shot = shoot();
    ASSERT_TRUE(shot.loaded());
    EXPECT_EQ(shot.width(), 720);
    EXPECT_EQ(shot.height(), 1280);

    EXPECT_EQ(shot.at(5, 5), kBlack);
    EXPECT_EQ(shot.at(168, 256), kRed);
    // Six pixels in from the top left corner, while x = 240 below is eight pixels past the right
    // edge, so both position and size are pinned down.
    EXPECT_EQ(shot.at(110, 198), kRed);
    EXPECT_EQ(shot.at(240, 256), kBlack);

    EXPECT_EQ(shot.at(360, 640), kBlue);
    EXPECT_EQ(shot.at(110, 645), kBlue);
    EXPECT_EQ(shot.at(360, 620), kBlack);
    // The line's right end, cap included, stops near x = 629.
    EXPECT_EQ(shot.at(640, 640), kBlack);

    EXPECT_EQ(shot.at(360, 1000), kGreen) << "a sweep from 0 to pi is the half above the centre";
    EXPECT_EQ(shot.at(330, 1020), kGreen);
    EXPECT_EQ(shot.at(360, 1050), kBlack);

    EXPECT_EQ(shot.at(552, 384), kBlack) << "a ring leaves its middle empty";
    // The outline is sampled at the radius, 0.5 * 128 = 64 pixels, to the right and above; 80
    // pixels out is beyond it.
    EXPECT_EQ(shot.at(552 + 64, 384), kWhite);
    EXPECT_EQ(shot.at(552, 384 - 64), kWhite);
    EXPECT_EQ(shot.at(552 + 80, 384), kBlack);

    // The box is centred on the anchor (360, 1216). A count is used because the exact shape of the
    // glyphs is not something to pin down.
    const int inked = shot.countOther(160, 1170, 560, 1262, kBlack);
    EXPECT_GT(inked, 500) << "the text is drawn around its anchor";
    EXPECT_EQ(shot.countOther(0, 1100, 720, 1150, kBlack), 0) << "and nowhere far above it";
}

TEST_F(RendererTest, DrawsInSortingOrderThenCreationOrder) {
    auto square = [](Color c) {
        return [c](plat::Canvas& canvas) { canvas.drawRect({0, 0}, {1, 1}, 0, c); };
    };
    // Red is created first but has the higher order, so creation order alone would leave green on
    // top.
    sketch(square(kRedColor), 1);
    sketch(square(kGreenColor), 0);
    const Picture front = shoot();
    EXPECT_EQ(front.at(360, 640), kRed) << "higher sortingOrder is drawn later";

    sketch(square(kBlueColor), 1);
    EXPECT_EQ(shoot().at(360, 640), kBlue) << "equal order: the later object is drawn later";
}

TEST_F(RendererTest, SkipsInactiveDrawablesAndFollowsTheCamera) {
    // At order 5 and five units wide this square would cover both sampled pixels if it were drawn.
    auto& hidden = sketch([](plat::Canvas& c) { c.drawRect({0, 0}, {5, 5}, 0, kRedColor); }, 5);
    hidden.object().setActive(false);
    sketch([](plat::Canvas& c) { c.drawRect({1, 0}, {0.5f, 0.5f}, 0, kGreenColor); });
    // With the camera at x = 1 the green square's centre lands on pixel 360 + 128 * (1 - 1) = 360;
    // without the move it would be at 488.
    camera->object().transform().setPosition2D({1, 0});

    const Picture shot = shoot();
    EXPECT_EQ(shot.at(360, 640), kGreen) << "the camera centres the square";
    EXPECT_EQ(shot.at(200, 640), kBlack);
}

TEST_F(RendererTest, WithoutAMainCameraShowsOnlyTheBackground) {
    sketch([](plat::Canvas& c) { c.drawRect({0, 0}, {5, 5}, 0, kRedColor); });
    camera->main = false;
    renderer.setBackground(kBlueColor);
    const Picture shot = shoot();
    EXPECT_EQ(shot.countOther(0, 0, 720, 1280, kBlue), 0);
}

TEST_F(RendererTest, RendersHeadlessOnlyWhenAsked) {
    int draws = 0;
    sketch([&](plat::Canvas&) { ++draws; });
    // The fixture has turned off rendering on every frame, so these three frames must not call the
    // sketch.
    frames(3);
    EXPECT_EQ(draws, 0);
    world.requestRender();
    // The request is used up by the first of the two frames; the second draws nothing.
    frames(2);
    EXPECT_EQ(draws, 1);
}

TEST_F(RendererTest, NothingIsDrawnOnceAQuitIsRequested) {
    int draws = 0;
    sketch([&](plat::Canvas&) { ++draws; });
    world.setRenderEveryFrame(true);
    world.frame();
    world.requestQuit();
    // One frame was drawn before the quit; these two add neither a draw nor a presented frame.
    frames(2);
    EXPECT_EQ(draws, 1);
    EXPECT_EQ(renderer.presentedFrames(), 1);
}

// A label is set once and drawn from its texture while it stays; colours tint the same texture.
TEST_F(RendererTest, TextIsRenderedOncePerSizeAndLineAndDroppedWhenNoLongerDrawn) {
    auto& label = world.createObject("Label").addComponent<plat::TextRenderer>();
    label.text = "LEVEL 1";
    auto& other = world.createObject("Other").addComponent<plat::TextRenderer>();
    other.text = "LEVEL 1";
    other.color = kRedColor;
    world.setRenderEveryFrame(true);
    world.frame();
    EXPECT_EQ(renderer.lastFrame().texturesMade, 1) << "the same line in another colour shares the texture";
    world.frame();
    EXPECT_EQ(renderer.lastFrame().texturesMade, 0);
    EXPECT_EQ(renderer.lastFrame().texturesLive, 1);

    // The first label's old line is now drawn by nobody: "LEVEL 1" is needed at the new height and
    // "LEVEL 2" at the default one. That makes two new textures, and three are live while the old
    // one waits to be dropped.
    other.height = 0.8f;
    label.text = "LEVEL 2";
    world.frame();
    EXPECT_EQ(renderer.lastFrame().texturesMade, 2) << "a new size and a new line";
    EXPECT_EQ(renderer.lastFrame().texturesLive, 3);
    // Both labels are drawn in every one of these frames, so their two textures stay in use while
    // the unused one reaches the end of its keep time.
    frames(static_cast<int>(plat::TextCache::kKeepFrames));
    EXPECT_EQ(renderer.lastFrame().texturesLive, 2) << "the line no longer drawn is gone";

    const Picture shot = shoot();
    EXPECT_GT(shot.countOther(0, 560, 720, 720, kBlack), 0) << "cached lines still show";
}

TEST_F(RendererTest, CountsWhatEachFrameDrew) {
    sketch([](plat::Canvas& c) {
        c.drawRect({0, 0}, {1, 1}, 0, kRedColor);
        c.drawRect({1, 0}, {1, 1}, 0, kRedColor);
    });
    world.requestRender();
    world.frame();
    // Two rectangles at six vertices each; both come from one sketch, so draws counts the shapes
    // here and not the objects.
    EXPECT_EQ(renderer.lastFrame().vertices, 12);
    EXPECT_EQ(renderer.lastFrame().draws, 2);
    EXPECT_GE(renderer.lastFrame().presentMs, 0.0);
    EXPECT_EQ(renderer.presentedFrames(), 1);
}

TEST_F(RendererTest, ScreenshotFailuresAreReported) {
    // No frame has been rendered yet. The second attempt comes after a frame, so there it is the
    // missing directory that makes it fail.
    EXPECT_FALSE(renderer.saveScreenshot(dir.path() / "early.png"));
    world.requestRender();
    world.frame();
    EXPECT_FALSE(renderer.saveScreenshot(dir.path() / "no-such-dir" / "shot.png"));
    ASSERT_EQ(logLines().size(), 2u);
    EXPECT_EQ(logLines()[0], "Cannot write screenshot '" + (dir.path() / "early.png").string() +
                                 "': no frame has been kept");
    EXPECT_TRUE(logLines()[1].starts_with("Cannot write screenshot '" +
                                          (dir.path() / "no-such-dir" / "shot.png").string() + "': "));
}

class MissingFontTest : public kyrtest::RenderFixture {
protected:
    MissingFontTest() : RenderFixture(settingsWithoutFonts()) {}
    // Static because it runs as an argument to the base constructor, before there is an object to
    // call a member on.
    static plat::RendererSettings settingsWithoutFonts() {
        plat::RendererSettings s;
        s.contentDir = "/nonexistent-kyrron-content";
        return s;
    }
};

TEST_F(MissingFontTest, TextIsSkippedAndTheFontReportedOnce) {
    auto& label = world.createObject("Label").addComponent<plat::TextRenderer>();
    label.text = "lost";
    sketch([](plat::Canvas& c) { c.drawRect({0, 0}, {1, 1}, 0, kRedColor); });
    // The first of two frames with the same unusable font; the single log line checked below shows
    // that the second one does not report it again.
    shoot();
    const Picture shot = shoot();
    EXPECT_EQ(shot.at(360, 640), kRed);
    ASSERT_EQ(logLines().size(), 1u);
    EXPECT_TRUE(
        logLines()[0].starts_with("Cannot load font '/nonexistent-kyrron-content/fonts/DejaVuSans.ttf': "));
}

} // namespace
