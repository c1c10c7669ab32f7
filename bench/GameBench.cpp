#include "game/GameContent.h"
#include "game/GameManager.h"
#include "game/LevelManager.h"
#include "game/PassedStroke.h"
#include "platform/engine/AssetStore.h"
#include "platform/engine/DebugLog.h"
#include "platform/engine/World.h"
#include "platform/input/TouchInput.h"
#include "platform/render/Camera.h"
#include "platform/shapes/Disc.h"
#include "platform/shapes/Polyline.h"

#include <benchmark/benchmark.h>

#include <cmath>

namespace {

// A level made in code, without a character, so a frame holds little beyond the stroke step.
std::unique_ptr<plat::SceneObject> strokeLevel(int pointCount, const Kyrron::LevelManager::Wiring& shared,
                                               float radius) {
    auto root = plat::SceneObject::makeTemplate("bench level");
    auto& level = root->addComponent<Kyrron::LevelManager>(shared);
    for (int i = 0; i < pointCount; ++i) {
        auto& point = root->createChild("point");
        const float a = 6.2831853f * float(i) / float(pointCount);
        point.transform().setPosition2D({radius * std::cos(a), 1.0f + radius * std::sin(a)});
        level.points.emplace_back(point);
    }
    auto& path = root->createChild("path").addComponent<plat::Polyline>();
    path.worldSpace = true;
    level.path = path;
    return root;
}

struct StrokeWorld {
    // The points on a circle of `radius` around (0, 1); the finger goes down at `finger` (pixels).
    explicit StrokeWorld(int points, float radius = 2.0f, glm::vec2 finger = {100.0f, 640.0f}) {
        plat::DebugLog::instance().setEchoToStderr(false);
        world.createObject("camera").addComponent<plat::Camera>().main = true;
        tmpl = strokeLevel(points,
                           {.currentChooseLevel = chosen,
                            .endGameEvent = endGame,
                            .showGuideEvent = showGuide,
                            .forcePassLevel = forcePass,
                            .passedStroke = passed},
                           radius);
        level = world.instantiate(*tmpl).getComponent<Kyrron::LevelManager>();
        input.down(0, finger);
        world.frame();
    }
    plat::ObservableInt chosen;
    plat::GameSignal endGame, showGuide, forcePass;
    Kyrron::PassedStroke passed;
    std::unique_ptr<plat::SceneObject> tmpl;
    plat::World world;
    plat::TouchInput& input = world.require<plat::TouchInput>();
    Kyrron::LevelManager* level = nullptr;
};

// One frame whose only real work is a stroke step that stores a sample (the finger moves
// 4 pixels, 0.03 world units, every frame); the stroke goes on past the 300th sample, so the
// buffer is scrolling as in the worst case.
void strokeFrames(benchmark::State& state, int points) {
    StrokeWorld bench(points);
    float x = 100.0f;
    for (auto _ : state) {
        x = x > 600.0f ? 100.0f : x + 4.0f;
        bench.input.move(0, {x, 640.0f + (x > 350.0f ? 4.0f : 0.0f)});
        bench.world.frame();
    }
    benchmark::DoNotOptimize(bench.level->indexPath);
}

void BM_StrokeFrame(benchmark::State& state) {
    strokeFrames(state, static_cast<int>(state.range(0)));
}
BENCHMARK(BM_StrokeFrame)->Arg(5)->Arg(1000);

// The stroke step alone, as the frame calls it, with a new sample stored on each call: the
// finger position is fixed within a frame, so the sample is forced by resetting the count.
void BM_StrokeStepStoringASample(benchmark::State& state) {
    StrokeWorld bench(static_cast<int>(state.range(0)));
    for (auto _ : state) {
        bench.level->indexPath = 0;
        bench.level->StrokeStep();
    }
}
BENCHMARK(BM_StrokeStepStoringASample)->Arg(5)->Arg(1000);

// A level whose every point lies under the finger, all captured on the first frame: each later
// step tests every point again, so it shows whether capture stays linear in the point count.
void BM_StrokeStepWithEveryPointCaptured(benchmark::State& state) {
    // (0, 1) in world units is (360, 512) on the design screen.
    StrokeWorld bench(static_cast<int>(state.range(0)), 0.1f, {360.0f, 512.0f});
    if (bench.level->pointContainInPath.size() != bench.level->points.size()) {
        state.SkipWithError("the finger is expected to capture every point");
    }
    for (auto _ : state) {
        bench.level->StrokeStep();
    }
}
BENCHMARK(BM_StrokeStepWithEveryPointCaptured)->Arg(1000)->Arg(100000)->Unit(benchmark::kMicrosecond);

// InitLevel of the 12-point level of the shipped content (destroy the old instance, clone the
// template with its character, creation work); the frame that frees the old one is not timed.
void BM_InitLevel_12Points(benchmark::State& state) {
    plat::DebugLog::instance().setEchoToStderr(false);
    plat::AssetStore store(KYRRON_SOURCE_CONTENT_DIR);
    plat::World world;
    Kyrron::GameContent content = Kyrron::GameContent::load(store, nullptr);
    // The levels are ordered by difficulty, so the 12-point one is looked for, not assumed.
    int twelve = 0;
    for (int level = 1; level <= content.levels.count() && twelve == 0; ++level) {
        const auto* manager = content.levels.find(level)->levelTemplate->getComponent<Kyrron::LevelManager>();
        twelve = manager->points.size() == 12 ? level : 0;
    }
    if (twelve == 0) {
        state.SkipWithError("no level of the shipped content has 12 points");
        return;
    }
    auto& manager = world.createObject("manager").addComponent<Kyrron::GameManager>(
        {.currentUnlockLevel = content.currentUnlockLevel,
         .currentChooseLevel = content.currentChooseLevel,
         .levelContainerData = content.levels,
         .startLevel = content.store.getOrAdd<plat::ObservableInt>(Kyrron::GameManager::kStartLevel)});
    // After creation: with no save store the manager starts from level 1 and would build that.
    content.currentUnlockLevel.setValue(twelve);
    content.currentChooseLevel.setValue(twelve);
    for (auto _ : state) {
        manager.InitLevel();
        state.PauseTiming();
        world.frame();
        state.ResumeTiming();
    }
}
BENCHMARK(BM_InitLevel_12Points);

} // namespace
