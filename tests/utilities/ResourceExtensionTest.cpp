/*
 * Checks the direct lookup of one sprite by sheet path and sprite name, where failure is reported
 * by an exception.
 */
#include "utilities/ResourceExtension.h"

#include "platform/engine/ContentError.h"
#include "tests/utilities/SheetFixture.h"

#include <gtest/gtest.h>

#include <stdexcept>

namespace {

class ResourceExtensionTest : public kyrtest::SheetFixture {
protected:
    // The second `ace` still takes up a cell, which is why `queen` is found at the fourth one.
    ResourceExtensionTest() { writeSheet("atlases/cards", {"ace", "king", "ace", "queen"}); }
};

TEST_F(ResourceExtensionTest, LoadAtlasPicksTheFirstSpriteOfThatName) {
    const auto ace = ResourceExtension::LoadAtlas("atlases/cards", "ace");
    ASSERT_TRUE(ace);
    EXPECT_EQ(ace->rect().x, 0) << "the first of the two";
    EXPECT_EQ(ResourceExtension::LoadAtlas("atlases/cards", "queen")->rect().x, 3 * kCell);
}

TEST_F(ResourceExtensionTest, AMissingSpriteOrSheetIsAnError) {
    try {
        ResourceExtension::LoadAtlas("atlases/cards", "jack");
        // Reached just when nothing was thrown. The try block is there so that the message can be
        // compared too.
        ADD_FAILURE() << "found a jack";
    } catch (const std::out_of_range& e) {
        EXPECT_STREQ(e.what(), "The sprite `jack` is not in the sprite sheet `atlases/cards`");
    }
    EXPECT_THROW(ResourceExtension::LoadAtlas("atlases/none", "ace"), std::out_of_range);
    EXPECT_THROW(ResourceExtension::LoadAtlas("atlases/cards", "Ace"), std::out_of_range);

    // Valid JSON, but an array, so the sheet is refused for its structure and not its syntax.
    writeText(content("atlases/broken.json"), "[]");
    EXPECT_THROW(ResourceExtension::LoadAtlas("atlases/broken", "ace"), plat::ContentError);
}

} // namespace
