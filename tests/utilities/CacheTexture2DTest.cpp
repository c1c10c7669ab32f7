/*
 * Checks a cache that finds textures by name, where the first one added under a name wins and a
 * null texture is ignored. The textures are tiny pictures written to the content folder and loaded
 * through the fixture's renderer.
 */
#include "utilities/CacheTexture2D.h"

#include "tests/utilities/SheetFixture.h"

#include <gtest/gtest.h>

namespace {

class CacheTexture2DTest : public kyrtest::SheetFixture {
protected:
    std::shared_ptr<plat::Texture> picture(const std::string& path) {
        writePicture(content(path), 2, 2);
        return renderer.textures().load(path);
    }
};

TEST_F(CacheTexture2DTest, FindsTheFirstTextureAddedUnderTheName) {
    CacheTexture2D cache;
    const auto first = picture("a/tile.png");
    const auto second = picture("b/tile.png");
    const auto other = picture("a/other.png");
    ASSERT_NE(first, second);
    // Folder and extension are not part of the name, so both tiles compete for `tile` in the
    // checks below.
    ASSERT_EQ(second->name(), "tile");

    EXPECT_EQ(cache.getTextureByName("tile"), nullptr) << "empty cache";
    cache.addTexture(second);
    cache.addTexture(other);
    // Goes in after `second`, so it must lose although it was loaded earlier.
    cache.addTexture(first);
    cache.addTexture(second);
    EXPECT_EQ(cache.getTextureByName("tile"), second);
    EXPECT_EQ(cache.getTextureByName("other"), other);
    EXPECT_EQ(cache.getTextureByName("Tile"), nullptr) << "names compare exactly";
    EXPECT_EQ(cache.getTextureByName(""), nullptr);
}

TEST_F(CacheTexture2DTest, AnEmptyTextureIsNotKept) {
    CacheTexture2D cache;
    cache.addTexture(nullptr);
    const auto tile = picture("tile.png");
    cache.addTexture(tile);
    EXPECT_EQ(cache.getTextureByName("tile"), tile);
}

} // namespace
