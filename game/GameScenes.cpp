#include "game/GameScenes.h"

#include "audio/LoadNewSceneEvent.h"
#include "framework/ZvEventManager.h"
#include "game/GameAudio.h"
#include "game/GameManager.h"
#include "game/GameScreenBuilder.h"
#include "game/SplashScene.h"
#include "game/SplashScreenBuilder.h"
#include "platform/render/Camera.h"

namespace Kyrron {

void GameScenes::addCamera(plat::World& world) {
    auto& camera = world.createObject("Main Camera").addComponent<plat::Camera>();
    camera.main = true;
}

void GameScenes::registerAll(plat::World& world, const GameContent& content,
                             const SceneHook& startSceneExtras) {
    world.registerScene(kStartScene, [startSceneExtras, content](plat::World& w, plat::Scene&) {
        if (startSceneExtras) {
            startSceneExtras(w);
        }
        GameAudio::addSoundManager(w, content);
        addCamera(w);
        SplashScreenBuilder::build(w, kStartScene);
        w.createObject("Splash").addComponent<SplashScene>();
    });
    world.registerScene(kGameScene, [content](plat::World& w, plat::Scene&) {
        addCamera(w);
        // The screen first: it hears the progress being loaded, as views registered early do.
        GameScreenBuilder::build(w, content);
        // Its creation step loads the progress and the level.
        w.createObject("GameManager")
            .addComponent<GameManager>(
                {.currentUnlockLevel = content.currentUnlockLevel,
                 .currentChooseLevel = content.currentChooseLevel,
                 .levelContainerData = content.levels,
                 .startLevel = content.store.getOrAdd<plat::ObservableInt>(GameManager::kStartLevel)});
        // The sound manager drops the sources that went with the old scene.
        ZvEventManager::TriggerEvent(Vyn::Audio::LoadNewSceneEvent{});
    });
}

} // namespace Kyrron
