#include "tests/game/GameFixture.h"

#include "game/GameScenes.h"
#include "platform/input/TouchInput.h"
#include "platform/render/Camera.h"
#include "platform/save/SaveStore.h"

#include <filesystem>
#include <fstream>

namespace kyrtest {

namespace {

// What the game reads besides the levels: the character's rig and the celebration.
void copySharedContent(const std::filesystem::path& content) {
    for (const char* file : {"skeletons/character.json", "effects/celebration.json"}) {
        std::filesystem::create_directories((content / file).parent_path());
        std::filesystem::copy_file(std::filesystem::path(KYRRON_SOURCE_CONTENT_DIR) / file, content / file);
    }
}

nlohmann::json levelJson(const LevelShape& shape) {
    nlohmann::json points = nlohmann::json::array();
    for (const glm::vec2& p : shape.points) {
        points.push_back({p.x, p.y});
    }
    return {
        {"touchRadius", shape.touchRadius},
        {"maxPoint", shape.maxPoint},
        {"points", points},
        {"line", {{"thickness", 0.1}, {"color", "#FFFFFFFF"}}},
        {"marker", {{"radius", 0.1}, {"color", "#FFFFFFFF"}}},
        {"dot", {{"radius", 0.3}, {"color", "#FFC93CFF"}}},
        {"guideHand", {{"sprite", "sprites/hand.png"}, {"x", 0}, {"y", 0}}},
        {"character", {{"skeleton", "skeletons/character"}, {"x", 0}, {"y", -3}}},
    };
}

} // namespace

GameFixture::GameFixture() {
    world.installService(std::make_unique<plat::SaveStore>(dataDir.path()));
    copySharedContent(contentDir.path());
}

Kyrron::GameContent& GameFixture::loadLevels(const std::vector<LevelShape>& levels) {
    const auto folder = contentDir.path() / "levels";
    std::filesystem::create_directories(folder);
    nlohmann::json catalogue = {{"levels", nlohmann::json::array()}};
    for (std::size_t i = 0; i < levels.size(); ++i) {
        const std::string name = "level_" + std::to_string(i + 1);
        std::ofstream(folder / (name + ".json")) << levelJson(levels[i]).dump();
        catalogue["levels"].push_back({{"level", i + 1}, {"icon", "icons/" + name + ".png"}, {"template", name}});
    }
    std::ofstream(folder / "catalogue.json") << catalogue.dump();
    content.emplace(Kyrron::GameContent::load(store, nullptr));
    content->endGameEvent.addHandler(plat::HandlerKey(this), [this] { ++endGameRaises; });
    return *content;
}

Kyrron::GameManager& GameFixture::startGame() {
    Kyrron::GameScenes::registerAll(world, *content);
    world.loadSceneNow(Kyrron::GameScenes::kGameScene);
    return *world.findFirst<Kyrron::GameManager>();
}

Kyrron::LevelManager* GameFixture::level() const {
    auto* manager = const_cast<plat::World&>(world).findFirst<Kyrron::GameManager>();
    return manager != nullptr ? manager->currentLevel.get() : nullptr;
}

plat::SaveStore& GameFixture::save() { return *world.findService<plat::SaveStore>(); }

glm::vec2 GameFixture::toScreen(glm::vec2 at) const {
    const glm::vec3 screen = plat::Camera::mainCamera()->worldToScreen({at.x, at.y, 0.0f});
    return {screen.x, screen.y};
}

void GameFixture::down(glm::vec2 at) {
    world.service<plat::TouchInput>().down(0, toScreen(at));
    world.frame();
}

void GameFixture::move(glm::vec2 at) {
    world.service<plat::TouchInput>().move(0, toScreen(at));
    world.frame();
}

void GameFixture::up(glm::vec2 at) {
    world.service<plat::TouchInput>().up(0, toScreen(at));
    world.frame();
}

void GameFixture::stroke(glm::vec2 from, glm::vec2 to, int samples) {
    // The down and the up each store one sample; the moves in between store the rest.
    down(from);
    for (int i = 1; i < samples - 1; ++i) {
        move(from + (to - from) * (float(i) / float(samples - 1)));
    }
    up(to);
}

} // namespace kyrtest
