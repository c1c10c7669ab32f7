/*
 * Writes a tiny four-colour PNG, loads it through a renderer's texture store and checks the result
 * on screen and in the store. The fixture's renderer serves the drawing and failure tests; the
 * tests of the content directory and of lifetime make a renderer of their own, which they can
 * configure or destroy freely.
 */
#include "platform/render/Texture.h"
#include "platform/render/SpriteRenderer.h"
#include "tests/platform/render/RenderFixture.h"

#include <SDL.h>
#include <SDL_image.h>
#include <fstream>

namespace {

using kyrtest::kBlack;
using kyrtest::kBlue;
using kyrtest::kGreen;
using kyrtest::kRed;
using kyrtest::kWhite;

// A 2 x 2 picture: red, green on top; blue, white below.
void writeQuadrants(const std::filesystem::path& file) {
    std::unique_ptr<SDL_Surface, decltype(&SDL_FreeSurface)> s(
        SDL_CreateRGBSurfaceWithFormat(0, 2, 2, 32, SDL_PIXELFORMAT_RGBA32), &SDL_FreeSurface);
    // Mapped through the surface's own format, so the channels land in the right bytes whatever
    // the machine's byte order.
    const Uint32 colours[4] = {SDL_MapRGBA(s->format, 255, 0, 0, 255), SDL_MapRGBA(s->format, 0, 255, 0, 255),
                               SDL_MapRGBA(s->format, 0, 0, 255, 255),
                               SDL_MapRGBA(s->format, 255, 255, 255, 255)};
    for (int i = 0; i < 4; ++i) {
        // Rows are pitch bytes apart, which may exceed their pixels, hence the byte pointer. For i
        // = 2 this gives row 1, column 0: blue.
        auto* row = static_cast<Uint8*>(s->pixels) + std::ptrdiff_t{i / 2} * s->pitch;
        reinterpret_cast<Uint32*>(row)[i % 2] = colours[i];
    }
    ASSERT_EQ(IMG_SavePNG(s.get(), file.c_str()), 0) << SDL_GetError();
}

class TextureTest : public kyrtest::RenderFixture {
protected:
    // The base class has already made dir. The writing sits in a void function because ASSERT
    // macros cannot be used in a constructor; if it fails, GoogleTest does not run the test body.
    TextureTest() { writeQuadrants(dir.path() / "quadrants.png"); }
};

TEST_F(TextureTest, SpriteShowsItsPictureUprightAtItsSize) {
    // Two texture pixels per unit: a 1 x 1 unit sprite, 128 design pixels a side.
    auto sprite = renderer.textures().loadSprite(dir.path() / "quadrants.png", 2.0f);
    ASSERT_TRUE(sprite);
    EXPECT_EQ(sprite->name(), "quadrants");
    auto& drawn = world.createObject("Picture").addComponent<plat::SpriteRenderer>();
    drawn.sprite = sprite;

    const kyrtest::Picture shot = shoot();
    // The sprite spans x 296 to 424 and y 576 to 704, each texture pixel 64 wide. The sampled
    // points lie near the middles of the four, away from their borders.
    EXPECT_EQ(shot.at(330, 610), kRed);
    EXPECT_EQ(shot.at(390, 610), kGreen);
    EXPECT_EQ(shot.at(330, 670), kBlue);
    EXPECT_EQ(shot.at(390, 670), kWhite);
    EXPECT_EQ(shot.at(360, 570), kBlack) << "nothing beyond its 128 pixels";

    drawn.tint = {1, 0, 0, 1};
    // Now 256 pixels a side, so the middles of the quadrants move to 296 and 424 across and 576
    // and 704 down.
    drawn.size = {2, 2};
    const kyrtest::Picture tinted = shoot();
    EXPECT_EQ(tinted.at(420, 700), kRed) << "a red tint keeps only the red of white";
    EXPECT_EQ(tinted.at(300, 580), kRed);
}

TEST_F(TextureTest, LoadsEachFileOnceAndReadsRelativePathsFromTheContentDir) {
    plat::RendererSettings settings;
    settings.contentDir = dir.path();
    plat::Renderer own(world, settings);
    auto first = own.textures().load("quadrants.png");
    ASSERT_TRUE(first);
    EXPECT_EQ(first->width(), 2);
    // The relative and the absolute path must lead to the same entry, so the very same texture
    // comes back.
    EXPECT_EQ(own.textures().load(dir.path() / "quadrants.png"), first);
    EXPECT_EQ(own.textures().size(), 1u);
}

TEST_F(TextureTest, AFileThatCannotBeReadIsLoggedAndGivesNothing) {
    const auto missing = dir.path() / "missing.png";
    const auto broken = dir.path() / "broken.png";
    // The temporary stream closes at the end of this statement, so the text is on disk before the
    // load.
    std::ofstream(broken) << "not a picture";

    EXPECT_EQ(renderer.textures().load(missing), nullptr);
    EXPECT_EQ(renderer.textures().loadSprite(broken), nullptr);
    ASSERT_EQ(logLines().size(), 2u);
    EXPECT_TRUE(logLines()[0].starts_with("Cannot load texture '" + missing.string() + "': "))
        << logLines()[0];
    EXPECT_TRUE(logLines()[1].starts_with("Cannot load texture '" + broken.string() + "': "))
        << logLines()[1];
    // Failed loads leave no entry behind.
    EXPECT_EQ(renderer.textures().size(), 0u);
}

// SDL destroys a renderer's textures along with it, so a handle that outlives the renderer must
// give null and not a dangling pointer.
TEST_F(TextureTest, ATextureKeptPastItsRendererReadsEmpty) {
    auto own = std::make_unique<plat::Renderer>(world);
    std::shared_ptr<plat::Texture> kept = own->textures().load(dir.path() / "quadrants.png");
    ASSERT_NE(kept->sdlTexture(), nullptr);
    own.reset();
    EXPECT_EQ(kept->sdlTexture(), nullptr);
}

} // namespace
