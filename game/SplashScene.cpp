/*
 * Leaves the start scene by requesting the game scene at once.
 */
#include "game/SplashScene.h"

#include "platform/engine/World.h"

namespace Kyrron {

void SplashScene::onFirstFrame() {
    world().loadScene(kGameScene);
}

} // namespace Kyrron
