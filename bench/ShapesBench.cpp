#include "platform/engine/DebugLog.h"
#include "platform/engine/World.h"
#include "platform/shapes/Polyline.h"

#include <benchmark/benchmark.h>

#include <vector>

namespace {

// The stroke controller hands its whole 300-point path buffer to the polyline on every
// stored sample; this is that call, with the capacity already there.
void BM_PolylineReplace300Points(benchmark::State& state) {
    plat::DebugLog::instance().setEchoToStderr(false);
    plat::World world;
    auto& line = world.createObject("path").addComponent<plat::Polyline>();
    std::vector<glm::vec2> path(300);
    for (std::size_t i = 0; i < path.size(); ++i) {
        path[i] = glm::vec2(0.01f * float(i), 0.5f);
    }
    line.setPoints(path);
    for (auto _ : state) {
        path[0].x += 1e-6f;
        line.setPoints(path);
        benchmark::DoNotOptimize(line.points().data());
        benchmark::ClobberMemory();
    }
}
BENCHMARK(BM_PolylineReplace300Points);

} // namespace
