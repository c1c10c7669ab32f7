#include "game/CelebrationData.h"
#include "platform/engine/AssetStore.h"
#include "platform/engine/DebugLog.h"
#include "platform/engine/World.h"
#include "platform/particles/ParticleEmitter.h"
#include "platform/render/Camera.h"
#include "platform/render/Renderer.h"

#include <benchmark/benchmark.h>

#include <memory>
#include <vector>

namespace {

// The shipped celebration's cannons in a world that renders every frame to the 720 x 1280
// off-screen target (the software renderer) as a window does: without keeping a copy of every
// frame, which only headless runs do, for their screenshots.
struct CelebrationWorld {
    CelebrationWorld() {
        plat::DebugLog::instance().setEchoToStderr(false);
        world.installService(std::make_unique<plat::Renderer>(world)).setKeepFrames(false);
        world.setRenderEveryFrame(true);
        world.createObject("camera").addComponent<plat::Camera>().main = true;
        const auto& data = store.load<Kyrron::CelebrationData>(Kyrron::CelebrationData::kAssetName);
        for (const Kyrron::CelebrationCannon& cannon : data.cannons) {
            plat::SceneObject& at = world.createObject("cannon");
            at.transform().setPosition2D(cannon.at);
            auto& emitter = at.addComponent<plat::ParticleEmitter>();
            emitter.settings = data.particles;
            emitter.direction = cannon.direction;
            cannons.push_back(&emitter);
        }
    }
    void fire() {
        for (plat::ParticleEmitter* cannon : cannons) {
            cannon->burst();
        }
    }
    bool flying() const { return cannons.front()->aliveCount() > 0; }

    plat::AssetStore store{KYRRON_SOURCE_CONTENT_DIR};
    plat::World world;
    std::vector<plat::ParticleEmitter*> cannons;
};

// One whole frame (step, render, the kept copy) while the confetti flies: a new burst as soon as
// the last one is gone, so every measured frame draws the celebration somewhere in its life.
void BM_CelebrationFrame(benchmark::State& state) {
    CelebrationWorld bench;
    bench.fire();
    bench.world.frame();
    for (auto _ : state) {
        if (!bench.flying()) {
            bench.fire();
        }
        bench.world.frame();
    }
}
BENCHMARK(BM_CelebrationFrame)->Unit(benchmark::kMicrosecond);

// The same frame with nothing flying: what the celebration itself adds is the difference.
void BM_EmptyFrame(benchmark::State& state) {
    CelebrationWorld bench;
    bench.world.frame();
    for (auto _ : state) {
        bench.world.frame();
    }
}
BENCHMARK(BM_EmptyFrame)->Unit(benchmark::kMicrosecond);

} // namespace
