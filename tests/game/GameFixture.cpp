/*
 * Sets up a playable game for tests and drives it with one finger. The constructor provides the
 * save store and the shared content; loadLevels must come next, because startGame hands the loaded
 * content to the scenes, and touches need the camera that startGame creates. Positions are given
 * in world units and converted to screen points.
 */
#include "tests/game/GameFixture.h"

#include "game/GameScenes.h"
#include "platform/input/TouchInput.h"
#include "platform/render/Camera.h"
#include "platform/save/SaveStore.h"

namespace kyrtest {

GameFixture::GameFixture() {
    world.installService(std::make_unique<plat::SaveStore>(dataDir.path()));
    copySharedContent(contentDir.path());
}

Kyrron::GameContent& GameFixture::loadLevels(const std::vector<LevelShape>& levels) {
    writeLevels(contentDir.path(), levels);
    // Replaces content from an earlier call, so references to the old content end here.
    content.emplace(Kyrron::GameContent::load(store, nullptr));
    content->endGameEvent.addHandler(plat::HandlerKey(this), [this] { ++endGameRaises; });
    return *content;
}

Kyrron::GameManager& GameFixture::startGame() {
    Kyrron::GameScenes::registerAll(world, *content);
    world.loadSceneNow(Kyrron::GameScenes::kGameScene);
    return *world.findFirst<Kyrron::GameManager>();
}

// Null until a game manager exists and has a current level.
Kyrron::LevelManager* GameFixture::level() const {
    auto* manager = const_cast<plat::World&>(world).findFirst<Kyrron::GameManager>();
    return manager != nullptr ? manager->currentLevel.get() : nullptr;
}

plat::SaveStore& GameFixture::save() {
    return world.require<plat::SaveStore>();
}

glm::vec2 GameFixture::toScreen(glm::vec2 at) {
    const glm::vec3 screen = plat::Camera::mainCamera(world)->worldToScreen({at.x, at.y, 0.0f});
    return {screen.x, screen.y};
}

void GameFixture::down(glm::vec2 at) {
    world.require<plat::TouchInput>().down(0, toScreen(at));
    world.frame();
}

void GameFixture::move(glm::vec2 at) {
    world.require<plat::TouchInput>().move(0, toScreen(at));
    world.frame();
}

void GameFixture::up(glm::vec2 at) {
    world.require<plat::TouchInput>().up(0, toScreen(at));
    world.frame();
}

void GameFixture::stroke(glm::vec2 from, glm::vec2 to, int samples) {
    // The down and the up each store one sample; the moves in between store the rest.
    down(from);
    for (int i = 1; i < samples - 1; ++i) {
        // For 5 samples the moves lie at 1/4, 2/4 and 3/4 of the way. The count holds from 2
        // samples up, since down and up are always sent.
        move(from + (to - from) * (float(i) / float(samples - 1)));
    }
    up(to);
}

} // namespace kyrtest
