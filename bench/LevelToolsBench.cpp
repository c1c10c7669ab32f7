#include "tools/levels/CatalogueLevels.h"
#include "tools/levels/CatalogueLinter.h"
#include "tools/levels/LevelSolver.h"
#include "tools/levels/SimulatedPlayers.h"

#include "platform/engine/DebugLog.h"

#include <benchmark/benchmark.h>

#include <algorithm>

namespace {

// The shipped level with the highest difficulty figure, its targets as the solver reads them.
Kyrron::LevelDefinition hardestShippedLevel() {
    const std::vector<Kyrron::LevelDefinition> levels =
        Kyrron::CatalogueLevels::definitions(Kyrron::CatalogueLevels::read(KYRRON_SOURCE_CONTENT_DIR));
    return *std::max_element(levels.begin(), levels.end(), [](const auto& a, const auto& b) {
        return Kyrron::LevelSolver::solve(a).difficulty < Kyrron::LevelSolver::solve(b).difficulty;
    });
}

// Target: at most 50 ms.
void BM_SolveHardestShippedLevel(benchmark::State& state) {
    const Kyrron::LevelDefinition level = hardestShippedLevel();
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
        benchmark::DoNotOptimize(Kyrron::CatalogueLinter::lint(KYRRON_SOURCE_CONTENT_DIR));
    }
}
BENCHMARK(BM_LintWholeCatalogue)->Unit(benchmark::kMillisecond);

// The shipped levels repeated from the first until there are `count`: the size of a catalogue
// the simulation must keep up with.
std::vector<Kyrron::LevelDefinition> shippedLevels(std::size_t count) {
    const std::vector<Kyrron::LevelDefinition> shipped =
        Kyrron::CatalogueLevels::definitions(Kyrron::CatalogueLevels::read(KYRRON_SOURCE_CONTENT_DIR));
    std::vector<Kyrron::LevelDefinition> levels;
    for (std::size_t k = 0; k < count; ++k) {
        levels.push_back(shipped[k % shipped.size()]);
    }
    return levels;
}

// Target: at most 10 s for 200 players on 120 levels, the solving of each level included.
void BM_Simulate200PlayersOn120Levels(benchmark::State& state) {
    plat::DebugLog::instance().setEchoToStderr(false);
    const std::vector<Kyrron::LevelDefinition> levels = shippedLevels(120);
    const Kyrron::SimulatedPlayers players(200);
    for (auto _ : state) {
        benchmark::DoNotOptimize(players.predictAll(levels));
    }
}
BENCHMARK(BM_Simulate200PlayersOn120Levels)->Unit(benchmark::kMillisecond)->UseRealTime();

} // namespace
