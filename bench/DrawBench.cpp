// The game as it draws: whole headless runs of the app on the software renderer, off-screen at
// 720 x 1280, timed frame by frame; and start-up, the catalogue and the level list with 10,000
// levels made for the run.
#include "app/GameApp.h"
#include "game/BoxSelectLevel.h"
#include "game/GameScreenBuilder.h"
#include "game/ItemChooseLevel.h"
#include "game/LevelContainerData.h"
#include "platform/input/TouchInput.h"
#include "platform/render/Renderer.h"
#include "platform/ui/EventSystem.h"

#include <benchmark/benchmark.h>
#include <nlohmann/json.hpp>

#include <cmath>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <memory>

namespace {

namespace fs = std::filesystem;

const fs::path kShippedContent = KYRRON_SOURCE_CONTENT_DIR;
// Enough frames for the start scene to hand over and level 1 to settle.
constexpr int kSettleFrames = 30;

// A folder of its own under the temporary directory, removed with this object.
struct TempFolder {
    explicit TempFolder(const std::string& name)
        : path(fs::temp_directory_path() / ("kyrron-bench-" + name + "-" + std::to_string(::getpid()))) {
        fs::remove_all(path);
        fs::create_directories(path);
    }
    ~TempFolder() { fs::remove_all(path); }
    TempFolder(const TempFolder&) = delete;
    TempFolder& operator=(const TempFolder&) = delete;
    fs::path path;
};

// The shipped content with a catalogue of `count` levels, each with level 1's template and picture.
struct GeneratedContent : TempFolder {
    explicit GeneratedContent(int count) : TempFolder("content-" + std::to_string(count)) {
        fill(path, count);
    }
    static void fill(const fs::path& dir, int count);
};

void GeneratedContent::fill(const fs::path& dir, int count) {
    for (const auto& entry : fs::directory_iterator(kShippedContent)) {
        if (entry.path().filename() != "levels") {
            fs::create_directory_symlink(entry.path(), dir / entry.path().filename());
        }
    }
    fs::create_directories(dir / "levels");
    fs::copy_file(kShippedContent / "levels" / "level_01.json", dir / "levels" / "level_01.json");
    nlohmann::json levels = nlohmann::json::array();
    for (int k = 1; k <= count; ++k) {
        levels.push_back({{"level", k}, {"icon", "icons/level_01.png"}, {"template", "level_01"}});
    }
    std::ofstream(dir / "levels" / "catalogue.json") << nlohmann::json{{"levels", levels}}.dump();
}

// A headless run of the game, started and settled on level 1.
struct GameRun {
    explicit GameRun(const fs::path& content)
        : app([&] {
              app::AppOptions options;
              options.headless = true;
              options.frames = 0;
              options.contentDir = content;
              options.dataDir = data.path;
              return options;
          }()) {
        started = !app.startHeadless().has_value();
    }
    void frames(int count) {
        for (int i = 0; i < count; ++i) {
            app.world().frame();
        }
    }
    void renderedFrame() {
        app.world().requestRender();
        app.world().frame();
    }
    plat::Renderer& renderer() { return app.world().require<plat::Renderer>(); }
    // Lets the started game settle on level 1; false, with the benchmark skipped, when it did not start.
    bool settle(benchmark::State& state) {
        if (!started) {
            state.SkipWithError("the game did not start");
            return false;
        }
        frames(kSettleFrames);
        return true;
    }

    TempFolder data{"data"};
    app::GameApp app;
    bool started = false;
};

// The peers' line: a 300-point spiral in design pixels.
glm::vec2 spiralPoint(int i) {
    const float t = static_cast<float>(i) / 299.0f;
    const float a = t * 6.0f * 3.14159265f;
    const float r = 60.0f + 230.0f * t;
    return {360.0f + r * std::cos(a), 700.0f + r * std::sin(a) * 1.3f};
}

// One frame of level 1 with the finger down in the middle of a 300-point stroke: the step, the
// animations, the screen and the line drawn.
void BM_FrameMidStroke(benchmark::State& state) {
    GameRun run(kShippedContent);
    if (!run.settle(state)) {
        return;
    }
    auto& touches = run.app.world().require<plat::TouchInput>();
    touches.down(0, spiralPoint(0));
    run.frames(1);
    for (int i = 1; i < 300; ++i) {
        touches.move(0, spiralPoint(i));
        run.frames(1);
    }
    for (auto _ : state) {
        run.renderedFrame();
    }
    state.counters["vertices"] = static_cast<double>(run.renderer().lastFrame().vertices);
    state.counters["draws"] = run.renderer().lastFrame().draws;
}
BENCHMARK(BM_FrameMidStroke)->Unit(benchmark::kMicrosecond);

// One frame of level 1 waiting for its stroke, headless (nothing drawn): what every idle frame
// costs the screen's controls, the character and the services they reach.
void BM_IdleLevelFrame(benchmark::State& state) {
    GameRun run(kShippedContent);
    if (!run.settle(state)) {
        return;
    }
    for (auto _ : state) {
        run.app.world().frame();
    }
}
BENCHMARK(BM_IdleLevelFrame);

// Opening the level list with this many levels: the click and the frame in which the list comes
// to life, lays out its rows, binds its items and scrolls to the chosen level (drawing it is the
// renderer's cost, measured by the frame above). The items alive afterwards and the rows the
// list shows are counters.
void BM_OpenLevelList(benchmark::State& state) {
    const GeneratedContent content(static_cast<int>(state.range(0)));
    GameRun run(content.path);
    if (!run.settle(state)) {
        return;
    }
    auto& clicks = run.app.world().require<plat::EventSystem>();
    for (auto _ : state) {
        if (!clicks.click(Kyrron::GameScreenBuilder::kLevels)) {
            state.SkipWithError("the Levels control cannot be clicked");
            return;
        }
        run.frames(1);
        state.PauseTiming();
        clicks.click(Kyrron::GameScreenBuilder::kCloseLevels);
        run.frames(kSettleFrames);
        state.ResumeTiming();
    }
    clicks.click(Kyrron::GameScreenBuilder::kLevels);
    run.renderedFrame();
    auto* list = run.app.world().findFirst<Kyrron::BoxSelectLevel>();
    const plat::RowRange visible = list != nullptr ? list->visibleRows() : plat::RowRange{};
    state.counters["items"] =
        static_cast<double>(run.app.world().findAll<Kyrron::ItemChooseLevel>(true).size());
    state.counters["visible"] = visible.end - visible.first;
}
BENCHMARK(BM_OpenLevelList)->Arg(30)->Arg(10000)->Unit(benchmark::kMicrosecond);

// From nothing to the first drawn frame of level 1: stores, content, scenes, the frames of the
// start scene, then one frame drawn.
void BM_StartToFirstFrame(benchmark::State& state) {
    const GeneratedContent content(static_cast<int>(state.range(0)));
    for (auto _ : state) {
        GameRun run(content.path);
        run.frames(2);
        run.renderedFrame();
        benchmark::DoNotOptimize(run.renderer().presentedFrames());
    }
}
BENCHMARK(BM_StartToFirstFrame)->Arg(30)->Arg(10000)->Unit(benchmark::kMillisecond);

// What of start-up grows with the catalogue: its index read and an entry made for each level.
void BM_LoadCatalogue(benchmark::State& state) {
    const GeneratedContent content(static_cast<int>(state.range(0)));
    plat::AssetStore store(content.path);
    const Kyrron::LevelTemplateLoader loader({store, nullptr});
    for (auto _ : state) {
        Kyrron::LevelContainerData catalogue;
        catalogue.load(content.path / "levels" / "catalogue.json", loader);
        benchmark::DoNotOptimize(catalogue.count());
    }
}
BENCHMARK(BM_LoadCatalogue)->Arg(30)->Arg(10000)->Unit(benchmark::kMicrosecond);

} // namespace
