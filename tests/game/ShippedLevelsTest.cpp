/*
 * Checks the levels the game ships with, straight from the content directory and without starting
 * a game. Each template must have its icon file, its guide hand and 1 to 20 points. The points
 * must lie within half the camera's world size of the origin on both axes, and no two may be
 * closer than the level's touch radius.
 */
#include "game/GameContent.h"
#include "game/LevelManager.h"
#include "tests/support/TestWorld.h"

#include "platform/engine/AssetStore.h"
#include "platform/render/Camera.h"

#include <cmath>
#include <filesystem>

namespace {

// The content the game ships with, read as the game reads it (without pictures).
struct ShippedAssets {
    plat::AssetStore store{KYRRON_SOURCE_CONTENT_DIR};
};

// The order of the bases matters: ShippedAssets comes first so that the store exists before the
// content member is loaded from it, and is destroyed only after the content and the world are
// gone.
class ShippedLevels : public ShippedAssets, public kyrtest::TestWorld {
protected:
    Kyrron::GameContent content = Kyrron::GameContent::load(store, nullptr);
};

TEST_F(ShippedLevels, EachHasItsPictureItsHandAndOneToTwentySpacedPointsOnTheScreen) {
    const glm::vec2 halfScreen = world.createObject("camera").addComponent<plat::Camera>().worldSize() * 0.5f;
    ASSERT_EQ(content.levels.count(), 100);
    for (const Kyrron::LevelData& entry : content.levels.levels) {
        const auto* level = entry.levelTemplate->getComponent<Kyrron::LevelManager>();
        ASSERT_NE(level, nullptr) << entry.LevelLabel();
        EXPECT_TRUE(std::filesystem::is_regular_file(store.contentDir() / entry.icon)) << entry.icon;
        EXPECT_TRUE(level->guidehand) << entry.LevelLabel();
        EXPECT_GE(level->points.size(), 1u) << entry.LevelLabel();
        EXPECT_LE(level->points.size(), 20u) << entry.LevelLabel();
        for (std::size_t i = 0; i < level->points.size(); ++i) {
            const glm::vec2 at = level->points[i]->transform().position2D();
            EXPECT_LE(std::abs(at.x), halfScreen.x)
                << entry.LevelLabel() << " point " << i << " is off the screen";
            EXPECT_LE(std::abs(at.y), halfScreen.y)
                << entry.LevelLabel() << " point " << i << " is off the screen";
            // Closer than the touch radius, one touch would take both and the level would not ask for them.
            for (std::size_t j = 0; j < i; ++j) {
                const float apart = glm::distance(at, level->points[j]->transform().position2D());
                EXPECT_GE(apart, level->touchRadius) << entry.LevelLabel() << " points " << j << " and " << i;
            }
        }
    }
}

} // namespace
