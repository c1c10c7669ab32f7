/*
 * Checks that an atlas loader turns a sprite sheet into a table of sprites keyed by name, and what
 * happens when a sheet or a name is missing, repeated or malformed. The first fixture writes two
 * small sheets, which the tests load by path before looking at the count, the sprites found and
 * the captured log lines. A missing sheet or name is expected to leave a log line, while a
 * repeated name or a malformed sheet is expected to throw. The second fixture loads a sample sheet
 * through a world that has a renderer installed.
 */
#include "utilities/AtlasLoader.h"

#include "platform/engine/ContentError.h"
#include "platform/render/Renderer.h"
#include "tests/support/TestWorld.h"
#include "tests/utilities/SheetFixture.h"

#include <gtest/gtest.h>

#include <stdexcept>
#include <string>
#include <vector>

namespace {

class AtlasLoaderTest : public kyrtest::SheetFixture {
protected:
    AtlasLoaderTest() {
        writeSheet("atlases/icons", {"play", "pause", "stop"});
        // Shares `pause` with the first sheet, in the middle position, so that loading both fails
        // after one new name and before the last.
        writeSheet("atlases/more", {"next", "pause", "shuffle"});
    }
};

TEST_F(AtlasLoaderTest, HoldsTheSheetsSpritesByName) {
    const AtlasLoader empty;
    EXPECT_EQ(empty.atlasCount(), 0);

    AtlasLoader loader("atlases/icons");
    EXPECT_EQ(loader.atlasCount(), 3);
    const auto pause = loader.getAtlas("pause");
    ASSERT_TRUE(pause);
    EXPECT_EQ(pause->name(), "pause");
    // Sprites sit in a row in the order they were written, so the second starts one cell in and
    // the third two cells in.
    EXPECT_EQ(pause->rect().x, kCell);
    EXPECT_EQ(loader.spriteDic.at("stop")->rect().x, 2 * kCell);
    EXPECT_TRUE(logLines().empty());
}

TEST_F(AtlasLoaderTest, AMissingSheetIsLoggedAndChangesNothing) {
    AtlasLoader loader("atlases/icons");
    loader.loadSprite("atlases/nothing");
    EXPECT_EQ(logLines(),
              (std::vector<std::string>{"The Provided Base-Atlas Sprite `atlases/nothing` does not exist!"}));
    EXPECT_EQ(loader.atlasCount(), 3);

    const AtlasLoader missing("atlases/nothing");
    EXPECT_EQ(missing.atlasCount(), 0);
    // The log adds up over the test: one line from the loadSprite call above and one from this
    // constructor.
    EXPECT_EQ(logLines().size(), 2u);
}

TEST_F(AtlasLoaderTest, AMissingNameIsLoggedOnceAndGivesNothing) {
    const AtlasLoader loader("atlases/icons");
    EXPECT_EQ(loader.getAtlas("Play"), nullptr) << "names compare exactly";
    EXPECT_EQ(logLines(), (std::vector<std::string>{"The Provided atlas `Play` does not exist!"}));
    EXPECT_TRUE(loader.getAtlas("play")) << "the loader stays usable";
    // Still the one line from the failed lookup, so a lookup that succeeds logs nothing.
    EXPECT_EQ(logLines().size(), 1u);
}

TEST_F(AtlasLoaderTest, ANameAlreadyLoadedIsAnErrorAndEarlierOnesStay) {
    AtlasLoader loader("atlases/icons");
    EXPECT_THROW(loader.loadSprite("atlases/icons"), std::invalid_argument);
    EXPECT_EQ(loader.atlasCount(), 3);

    const auto before = loader.getAtlas("pause");
    EXPECT_THROW(loader.loadSprite("atlases/more"), std::invalid_argument);
    EXPECT_EQ(loader.atlasCount(), 4) << "next went in before pause failed; shuffle never came";
    EXPECT_TRUE(loader.spriteDic.contains("next"));
    EXPECT_FALSE(loader.spriteDic.contains("shuffle"));
    EXPECT_EQ(loader.getAtlas("pause"), before) << "the table does not replace entries";
}

TEST_F(AtlasLoaderTest, ABrokenSheetIsAContentError) {
    // The file exists but is not complete JSON, which must throw and not be logged like a missing
    // sheet.
    writeText(content("atlases/broken.json"), "{");
    EXPECT_THROW(AtlasLoader("atlases/broken"), plat::ContentError);
}

class AtlasLoaderContent : public kyrtest::TestWorld {
protected:
    AtlasLoaderContent() { world.installService(std::make_unique<plat::Renderer>(world)); }
};

// The sample sheet under content/, through the world's (off-screen) renderer.
TEST_F(AtlasLoaderContent, TheSampleShapesSheetLoads) {
    const AtlasLoader loader("atlases/shapes");
    ASSERT_EQ(loader.atlasCount(), 4);
    for (const std::string name : {"disc", "square", "diamond", "bar"}) {
        const auto sprite = loader.getAtlas(name);
        ASSERT_TRUE(sprite) << name;
        EXPECT_EQ(sprite->worldSize(), glm::vec2(0.5f, 0.5f)) << name;
    }
    EXPECT_TRUE(logLines().empty());
}

} // namespace
