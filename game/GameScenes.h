#pragma once
// The builders of the game's scenes: the start scene "Start" (the splash, which hands over
// at once) and the game scene "Game" (camera, the game manager and the level it loads).
#include "game/GameContent.h"
#include "platform/engine/World.h"

namespace Kyrron {

class GameScenes {
public:
    static constexpr const char* kStartScene = "Start";
    static constexpr const char* kGameScene = "Game";

    // Extra set-up run at the start of every scene build (the services place their
    // persistent objects there).
    using SceneHook = std::function<void(plat::World&, plat::Scene&)>;

    static void registerAll(plat::World& world, const GameContent& content, SceneHook extra = {});
};

} // namespace Kyrron
