#include "audio/AudioDatabase.h"
#include "audio/VynSoundManager.h"
#include "platform/audio/AudioSource.h"
#include "platform/audio/ClipLibrary.h"
#include "platform/engine/DebugLog.h"
#include "platform/engine/World.h"

#include <benchmark/benchmark.h>

namespace {

using Vyn::Audio::VynSoundManager;

// A catalogue of one one-shot group ("Click") and one loop ("Hum"), on the shipped click clip.
struct AudioBenchWorld {
    AudioBenchWorld() {
        plat::DebugLog::instance().setEchoToStderr(false);
        const plat::AudioClip click = clips.get("audio/sfx/button_click_a.ogg");
        addGroup("Click", click, false);
        addGroup("Hum", click, true);
        catalogue.onFieldsRead();
        VynSoundManager::PoolInGameAudios.clear();
        manager = &world.createObject("SoundManager").addComponent<VynSoundManager>();
    }

    void addGroup(const char* name, const plat::AudioClip& clip, bool loop) {
        auto& group = catalogue.groups.emplace_back();
        group.groupName = name;
        auto& element = group.clips.emplace_back().elements.emplace_back();
        element.clip = clip;
        element.isLoop = loop;
    }

    plat::ClipLibrary clips{KYRRON_SOURCE_CONTENT_DIR};
    Vyn::Audio::AudioDatabase catalogue;
    plat::World world;
    VynSoundManager* manager = nullptr;
};

// PlaySound of a one-shot group whose pooled source is free: the group look-up, the weighted
// choice, taking the source from the pool, starting it and its release routine. The source is
// switched off again inside the loop (that is timed too) so each play finds it free; every 512
// plays a few untimed frames let the release routines end.
void BM_PlaySoundOneShotFromThePool(benchmark::State& state) {
    AudioBenchWorld bench;
    bench.manager->PlaySound("Click");
    plat::AudioSource* pooled = VynSoundManager::PoolInGameAudios.front().get();
    pooled->object().setActive(false);
    int played = 0;
    for (auto _ : state) {
        bench.manager->PlaySound("Click");
        pooled->object().setActive(false);
        if (++played % 512 == 0) {
            state.PauseTiming();
            for (int i = 0; i < 4; ++i) {
                bench.world.frame();
            }
            state.ResumeTiming();
        }
    }
    if (VynSoundManager::PoolInGameAudios.size() != 1) {
        state.SkipWithError("the pool grew: the free source was not reused");
    }
}
BENCHMARK(BM_PlaySoundOneShotFromThePool);

// A frame of a world with the manager and 0 or 32 looping sources playing: the difference is
// what the audio output's step costs.
void BM_FrameWithPlayingSources(benchmark::State& state) {
    AudioBenchWorld bench;
    for (int i = 0; i < state.range(0); ++i) {
        bench.manager->PlaySound("Hum");
    }
    bench.world.frame();
    for (auto _ : state) {
        bench.world.frame();
    }
    state.counters["sources"] = static_cast<double>(state.range(0));
}
BENCHMARK(BM_FrameWithPlayingSources)->Arg(0)->Arg(32);

} // namespace
