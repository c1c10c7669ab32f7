#include "game/GameContent.h"
#include "game/LevelManager.h"
#include "tools/levels/CatalogueLevels.h"
#include "tools/levels/LevelLinter.h"
#include "tools/levels/LevelSolver.h"
#include "tools/levels/SimulatedPlayers.h"

#include "platform/engine/AssetStore.h"
#include "platform/engine/DebugLog.h"

#include <benchmark/benchmark.h>

#include <algorithm>

namespace {

// The shipped level with the highest difficulty figure, its targets as the solver reads them.
Kyrron::LevelTargets hardestShippedLevel() {
    plat::AssetStore store(KYRRON_SOURCE_CONTENT_DIR);
    const Kyrron::GameContent content = Kyrron::GameContent::load(store, nullptr);
    std::vector<Kyrron::LevelTargets> levels;
    for (const Kyrron::LevelData& entry : content.levels.levels) {
        levels.push_back(
            Kyrron::LevelTargets::of(*entry.levelTemplate->getComponent<Kyrron::LevelManager>()));
    }
    return *std::max_element(levels.begin(), levels.end(), [](const auto& a, const auto& b) {
        return Kyrron::LevelSolver::solve(a).difficulty < Kyrron::LevelSolver::solve(b).difficulty;
    });
}

// Target: at most 50 ms.
void BM_SolveHardestShippedLevel(benchmark::State& state) {
    const Kyrron::LevelTargets level = hardestShippedLevel();
    for (auto _ : state) {
        benchmark::DoNotOptimize(Kyrron::LevelSolver::solve(level));
    }
    state.SetLabel(std::to_string(level.points.size()) + " points");
}
BENCHMARK(BM_SolveHardestShippedLevel)->Unit(benchmark::kMillisecond);

// Target: at most 1 s, reading the catalogue as the game does included.
void BM_LintWholeCatalogue(benchmark::State& state) {
    plat::DebugLog::instance().setEchoToStderr(false);
    for (auto _ : state) {
        benchmark::DoNotOptimize(Kyrron::LevelLinter::lintCatalogue(KYRRON_SOURCE_CONTENT_DIR));
    }
}
BENCHMARK(BM_LintWholeCatalogue)->Unit(benchmark::kMillisecond);

// The shipped levels repeated from the first until there are `count`: the size of a catalogue
// the simulation must keep up with.
std::vector<Kyrron::LevelTargets> shippedLevels(std::size_t count) {
    const std::vector<Kyrron::LevelTargets> shipped =
        Kyrron::CatalogueLevels::targets(Kyrron::CatalogueLevels::read(KYRRON_SOURCE_CONTENT_DIR));
    std::vector<Kyrron::LevelTargets> levels;
    for (std::size_t k = 0; k < count; ++k) {
        levels.push_back(shipped[k % shipped.size()]);
    }
    return levels;
}

// Target: at most 10 s for 200 players on 120 levels, the solving of each level included.
void BM_Simulate200PlayersOn120Levels(benchmark::State& state) {
    plat::DebugLog::instance().setEchoToStderr(false);
    const std::vector<Kyrron::LevelTargets> levels = shippedLevels(120);
    const Kyrron::SimulatedPlayers players(200);
    for (auto _ : state) {
        benchmark::DoNotOptimize(players.predictAll(levels));
    }
}
BENCHMARK(BM_Simulate200PlayersOn120Levels)->Unit(benchmark::kMillisecond)->UseRealTime();

} // namespace
