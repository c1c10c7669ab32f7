#include "game/LevelTemplateLoader.h"
#include "game/PictureReveal.h"
#include "platform/engine/AssetStore.h"
#include "platform/engine/DebugLog.h"
#include "platform/engine/FieldReader.h"
#include "platform/engine/World.h"
#include "platform/render/Camera.h"
#include "platform/render/Renderer.h"
#include "platform/vars/GameSignal.h"

#include <benchmark/benchmark.h>

#include <filesystem>
#include <memory>

namespace {

const std::filesystem::path kLevels = std::filesystem::path(KYRRON_SOURCE_CONTENT_DIR) / "levels";

std::size_t bandsOf(const Kyrron::PictureReveal& picture) {
    std::size_t bands = 0;
    for (const auto& shape : picture.shapes()) {
        bands += shape.bands.size();
    }
    return bands;
}

// One whole frame (step and render to the 720 x 1280 off-screen target) with the shipped picture
// that takes the most fill bands revealed in full: the reveal's cost at its largest.
void BM_RevealedPictureFrame(benchmark::State& state) {
    plat::DebugLog::instance().setEchoToStderr(false);
    plat::AssetStore store(KYRRON_SOURCE_CONTENT_DIR);
    const Kyrron::LevelTemplateLoader loader({store, nullptr});
    Kyrron::LevelTemplate largest;
    std::size_t most = 0;
    const nlohmann::json catalogue = plat::FieldReader::parseFile((kLevels / "catalogue.json").string());
    for (const auto& entry : catalogue.at("levels")) {
        Kyrron::LevelTemplate level =
            loader.load(kLevels / (entry.at("template").get<std::string>() + ".json"));
        const std::size_t bands = bandsOf(*level.root->getComponentInChildren<Kyrron::PictureReveal>(true));
        if (bands > most) {
            most = bands;
            largest = std::move(level);
        }
    }
    plat::World world;
    world.installService(std::make_unique<plat::Renderer>(world)).setKeepFrames(false);
    world.setRenderEveryFrame(true);
    world.createObject("camera").addComponent<plat::Camera>().main = true;
    world.instantiate(*largest.root->findChild("Picture"), nullptr);
    store.getOrAdd<plat::GameSignal>(Kyrron::LevelTemplateLoader::kEndGameEvent).Raise();
    for (int i = 0; i < 60; ++i) {
        world.frame();
    }
    for (auto _ : state) {
        world.frame();
    }
    state.counters["bands"] = static_cast<double>(most);
}
BENCHMARK(BM_RevealedPictureFrame)->Unit(benchmark::kMicrosecond);

} // namespace
