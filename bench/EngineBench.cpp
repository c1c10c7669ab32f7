#include "platform/engine/DebugLog.h"
#include "platform/engine/Routine.h"
#include "platform/engine/World.h"
#include "platform/vars/ObservableInt.h"

#include <benchmark/benchmark.h>

#include <functional>

namespace {

struct Idle : plat::Clonable<Idle> {};

struct Waiter : plat::Clonable<Waiter> {};

// Never finishes, so the same set of routines is waiting again after every frame and the load
// stays constant.
plat::Routine waitForever() {
    for (;;) {
        co_await plat::nextFrame();
    }
}

// Times the frames of a world that `fill` gave the benchmark's count of things, reported per thing;
// the first frame, in which they come to life, is left out.
void timeFramesPerItem(benchmark::State& state, const std::function<void(plat::World&, int)>& fill) {
    plat::DebugLog::instance().setEchoToStderr(false);
    plat::World world;
    const int count = static_cast<int>(state.range(0));
    fill(world, count);
    world.frame();
    for (auto _ : state) {
        world.frame();
    }
    state.SetItemsProcessed(state.iterations() * count);
}

// A frame of 1,000 components whose per-frame step does nothing; reported per component.
void BM_FrameWithIdleComponents(benchmark::State& state) {
    timeFramesPerItem(state, [](plat::World& world, int count) {
        for (int i = 0; i < count; ++i) {
            world.createObject().addComponent<Idle>();
        }
    });
}
BENCHMARK(BM_FrameWithIdleComponents)->Arg(1000);

// 10,000 routines that each wait one frame, resumed by one frame; reported per routine.
void BM_ResumeRoutinesWaitingOneFrame(benchmark::State& state) {
    timeFramesPerItem(state, [](plat::World& world, int count) {
        auto& owner = world.createObject().addComponent<Waiter>();
        for (int i = 0; i < count; ++i) {
            owner.startRoutine(waitForever());
        }
    });
}
BENCHMARK(BM_ResumeRoutinesWaitingOneFrame)->Arg(10000);

void BM_ObservableIntAssignFourListeners(benchmark::State& state) {
    plat::ObservableInt variable;
    int sink = 0;
    for (int i = 0; i < 4; ++i) {
        // The four keys share the address of sink, and only the index tells them apart.
        variable.changed().addHandler(plat::HandlerKey(&sink, i),
                                      [&sink, &variable] { sink += variable.value(); });
    }
    int next = 0;
    for (auto _ : state) {
        // Counting up makes every assignment differ from the value before it.
        variable.setValue(++next);
    }
    benchmark::DoNotOptimize(sink);
}
BENCHMARK(BM_ObservableIntAssignFourListeners);

} // namespace
