#pragma once
// A game scene on the fixed clock: shared variables, a catalogue written to a temporary
// folder from small level descriptions, the save store, a main camera, and a finger driven
// in world units (each touch call is seen by exactly one frame, which it runs).
#include "game/GameContent.h"
#include "game/GameManager.h"
#include "game/LevelManager.h"
#include "tests/support/LevelFiles.h"
#include "tests/support/TempDir.h"
#include "tests/support/TestWorld.h"

#include "platform/engine/AssetStore.h"
#include "platform/input/TouchInput.h"
#include "platform/save/SaveStore.h"
#include "platform/shapes/Disc.h"
#include "platform/shapes/Polyline.h"
#include "platform/skeleton/SkeletonAnimation.h"

#include <glm/vec2.hpp>

#include <optional>
#include <vector>

namespace kyrtest {

// Constructed before the world and torn down after it, as in the game.
struct GameAssets {
    TempDir contentDir{"kyrron-game-content"};
    TempDir dataDir{"kyrron-game-data"};
    plat::AssetStore store{contentDir.path()};
};

class GameFixture : public GameAssets, public TestWorld {
protected:
    GameFixture();

    // Writes the catalogue and one template per shape, then reads them as the game does.
    Kyrron::GameContent& loadLevels(const std::vector<LevelShape>& levels);
    // Builds the game scene (camera and game manager) and runs its creation.
    Kyrron::GameManager& startGame();

    Kyrron::LevelManager* level() const;
    plat::SaveStore& save();

    void down(glm::vec2 world);
    void move(glm::vec2 world);
    void up(glm::vec2 world);
    // A stroke of exactly `samples` stored samples from `from` to `to` (evenly spaced moves).
    void stroke(glm::vec2 from, glm::vec2 to, int samples);

    int endGameRaises = 0;
    std::optional<Kyrron::GameContent> content;

private:
    glm::vec2 toScreen(glm::vec2 world);
};

} // namespace kyrtest
