#pragma once
// The builders of the game's scenes: the start scene "Start" (the splash, which hands over
// at once) and the game scene "Game" (camera, the screen, the game manager and its level).
#include "game/GameContent.h"
#include "platform/engine/World.h"

namespace Kyrron {

class GameScenes {
public:
    static constexpr const char* kStartScene = "Start";
    static constexpr const char* kGameScene = "Game";

    // Extra content of the start scene: the app places the persistent services there, and
    // they live on into the game scene.
    using SceneHook = std::function<void(plat::World&)>;

    static void registerAll(plat::World& world, const GameContent& content,
                            const SceneHook& startSceneExtras = {});
    // The main camera every scene of the game has.
    static void addCamera(plat::World& world);
};

} // namespace Kyrron
