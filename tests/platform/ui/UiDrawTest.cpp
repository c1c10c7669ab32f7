/*
 * Renders UI images and text through the render fixture and checks the resulting picture pixel by
 * pixel. Each test builds its objects in the fixture's world, calls shoot() once after everything
 * is set up, and then samples single pixels or counts those that differ from a given colour. The
 * first test lays a panel with a title over a world sketch. The second builds a tiny sprite, saves
 * it as a PNG and loads it through the renderer's textures, to follow where its coloured pixels
 * end up.
 */
#include "platform/ui/UiImage.h"
#include "platform/ui/UiText.h"
#include "tests/platform/render/RenderFixture.h"

namespace {

using kyrtest::kBlue;
using kyrtest::kGreen;
using kyrtest::kRed;

class UiDrawTest : public kyrtest::RenderFixture {
protected:
    // A 3 x 3 picture: red corners, green edges, a blue middle.
    std::shared_ptr<const plat::Sprite> frameSprite() {
        std::unique_ptr<SDL_Surface, decltype(&SDL_FreeSurface)> surface(
            SDL_CreateRGBSurfaceWithFormat(0, 3, 3, 32, SDL_PIXELFORMAT_RGBA32), &SDL_FreeSurface);
        for (int y = 0; y < 3; ++y) {
            for (int x = 0; x < 3; ++x) {
                // Counts the axes on which the pixel lies off the middle: (0, 0) gives 2, a
                // corner; (1, 0) gives 1, an edge; (1, 1) gives 0.
                const int outer = (x != 1 ? 1 : 0) + (y != 1 ? 1 : 0);
                const Uint32 colour = outer == 2   ? SDL_MapRGBA(surface->format, 255, 0, 0, 255)
                                      : outer == 1 ? SDL_MapRGBA(surface->format, 0, 255, 0, 255)
                                                   : SDL_MapRGBA(surface->format, 0, 0, 255, 255);
                // The pitch is in bytes and may include padding, so rows are stepped by pitch / 4
                // pixels and not by the width.
                static_cast<Uint32*>(surface->pixels)[y * (surface->pitch / 4) + x] = colour;
            }
        }
        const auto file = dir.path() / "frame.png";
        EXPECT_EQ(IMG_SavePNG(surface.get(), file.c_str()), 0);
        return renderer.textures().loadSprite(file);
    }
};

TEST_F(UiDrawTest, UiIsDrawnOverTheWorldInScreenPixels) {
    sketch([](plat::Canvas& c) { c.drawRect({0, 0}, {10, 10}, 0, {1, 0, 0, 1}); }, 100);
    auto& panel = world.createObject("Panel").addComponent<plat::UiImage>();
    // From this anchor the position gives the panel's centre: x runs over 100 - 100 to 100 + 100
    // and y over 50 - 50 to 50 + 50.
    panel.anchor = {0, 0};
    panel.position = {100, 50};
    panel.size = {200, 100}; // 0..200 x 0..100
    panel.color = {0, 1, 0, 1};
    auto& title = world.createObject("Title", &panel.object()).addComponent<plat::UiText>();
    title.size = {200, 100};
    title.text = "LEVEL 1";
    title.color = plat::Color::black();
    auto& hidden = world.createObject("Hidden").addComponent<plat::UiImage>();
    hidden.size = {720, 1280};
    hidden.object().setActive(false);

    const kyrtest::Picture shot = shoot();
    EXPECT_EQ(shot.at(2, 2), kGreen);
    EXPECT_EQ(shot.at(199, 99), kGreen);
    // One pixel past the panel's right side the world shows again, which fixes the panel's width.
    EXPECT_EQ(shot.at(201, 50), kRed);
    EXPECT_EQ(shot.at(360, 640), kRed);
    // The title is black, so its glyphs show up as pixels that are not green.
    EXPECT_GT(shot.countOther(20, 30, 180, 70, kGreen), 100) << "the title is written on the panel";
    EXPECT_EQ(shot.countOther(0, 0, 200, 20, kGreen), 0) << "centred in it";
}

// A frame cut into nine keeps its corners and edges one design pixel wide at any size; stretched
// whole, its corners would cover a third of each side.
TEST_F(UiDrawTest, ABorderedImageKeepsItsCornersAndEdgesAndStretchesItsMiddle) {
    auto& frame = world.createObject("Frame").addComponent<plat::UiImage>();
    frame.anchor = {0, 0};
    frame.position = {50, 30};
    frame.size = {100, 60}; // 0..100 x 0..60
    frame.sprite = frameSprite();
    frame.border = 1;

    const kyrtest::Picture shot = shoot();
    EXPECT_EQ(shot.at(0, 0), kRed);
    EXPECT_EQ(shot.at(99, 59), kRed);
    EXPECT_EQ(shot.at(50, 0), kGreen);
    EXPECT_EQ(shot.at(0, 30), kGreen);
    EXPECT_EQ(shot.at(99, 30), kGreen);
    EXPECT_EQ(shot.at(1, 1), kBlue);
    EXPECT_EQ(shot.at(10, 10), kBlue);
    // The far bounds are exclusive: column 99 and row 59 belong to the border and would otherwise
    // be counted.
    EXPECT_EQ(shot.countOther(1, 1, 99, 59, kBlue), 0);
}

} // namespace
