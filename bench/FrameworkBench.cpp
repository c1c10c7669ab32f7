/*
 * Times three framework paths: an element's frame time looked up through nested time groups, a
 * frame that advances running tweens, and a box repainted from reordered data. Each benchmark
 * builds its own world and does the first-time work before its loop, so the loop sees only the
 * steady state. The tween and repaint runs also publish a counter, which shows whether the load
 * was still the intended one at the end.
 */
#include "framework/timer/TimeController.h"
#include "framework/timer/TimeControllerElement.h"
#include "framework/timer/TimeKeeper.h"
#include "framework/tween/TweenBehavior.h"
#include "framework/ui/BaseBox.h"
#include "platform/engine/DebugLog.h"
#include "platform/engine/World.h"

#include <benchmark/benchmark.h>

#include <algorithm>
#include <deque>
#include <random>
#include <string>

namespace {

using ZelvoEngine::Timer::TimeController;
using ZelvoEngine::Timer::TimeControllerElement;
using ZelvoEngine::Timer::TimeKeeper;
using ZelvoEngine::Tween::AnimationInfo;
using ZelvoEngine::Tween::TweenBehavior;

// An element in the bottom group of a chain of 8 groups, each under the one before.
void BM_ElementFrameTimeThroughEightGroups(benchmark::State& state) {
    plat::DebugLog::instance().setEchoToStderr(false);
    plat::World world;
    auto& keeper = world.createObject("Keeper").addComponent<TimeKeeper>();
    for (int i = 1; i <= 8; ++i) {
        auto& group = world.createObject("Group").addComponent<TimeController>();
        group.nameGroup = "G" + std::to_string(i);
        // Group 1 gets parent 0 and group 8 gets parent 7, so a walk up from the element's group 8
        // passes 7, 6 and so on to 1.
        group._parent = i - 1;
        group.timScale = 0.9f;
        keeper.timerGroup.emplace_back(group);
    }
    auto& element = world.createObject("Line").addComponent<TimeControllerElement>();
    element._groupName = 8;
    world.frame();
    for (auto _ : state) {
        benchmark::DoNotOptimize(element.deltaTime());
    }
}
BENCHMARK(BM_ElementFrameTimeThroughEightGroups);

// A frame with 1,000 stored tweens running (ping-pong, one position track each, each on an
// object of its own); reported per frame.
void BM_FrameAdvancingStoredTweens(benchmark::State& state) {
    plat::DebugLog::instance().setEchoToStderr(false);
    // A deque keeps its elements in place on emplace_back, so a reference passed to pushAnimation
    // stays valid while later animations are added; a vector could move them. Declared before the
    // world, it is also destroyed after it.
    std::deque<AnimationInfo> animations;
    plat::World world;
    TweenBehavior& runner = *TweenBehavior::Instance();
    for (int i = 0; i < state.range(0); ++i) {
        AnimationInfo& animation = animations.emplace_back();
        animation.wrapMode = ZelvoEngine::Tween::WrapMode::PingPong;
        animation.arrivedAction = ZelvoEngine::Tween::ArrivedAction::KeepPlaying;
        // Durations run from 0.5 for the first tween to 1.499 for the thousandth, so the tweens do
        // not all turn round in the same frame.
        animation._duration = 0.5f + 0.001f * static_cast<float>(i);
        plat::StoredTrack& track = animation._animations.emplace_back();
        track.from = glm::vec3(-1.0f, 0.0f, 0.0f);
        track.to = glm::vec3(1.0f, 0.0f, 0.0f);
        runner.pushAnimation(animation, world.createObject("Ball"), ZelvoEngine::Tween::Direction::Forward);
    }
    world.frame();
    for (auto _ : state) {
        world.frame();
    }
    state.counters["running"] = static_cast<double>(runner.runningAnimations.size());
}
BENCHMARK(BM_FrameAdvancingStoredTweens)->Arg(1000)->Unit(benchmark::kMicrosecond);

struct Entry {
    int id = 0;
};
struct EntryItem : plat::Clonable<EntryItem, ZelvoEngine::UI::BaseItem<Entry>> {};
struct EntryBox : plat::Clonable<EntryBox, ZelvoEngine::UI::BaseBox<EntryItem, Entry>> {};

// A box of 100 items given the same 100 data objects in another order; reported per repaint.
// Nothing may be created: the pool stays at 100 items, or the run is marked failed.
void BM_RepaintSameDataReordered(benchmark::State& state) {
    plat::DebugLog::instance().setEchoToStderr(false);
    plat::World world;
    auto itemTemplate = plat::SceneObject::makeTemplate("Entry");
    auto& box = world.createObject("Box").addComponent<EntryBox>();
    box.attachMent = world.createObject("Content");
    box.itemTemplate = itemTemplate->addComponent<EntryItem>();
    EntryBox::DataList data;
    for (int i = 0; i < state.range(0); ++i) {
        data.push_back(std::make_shared<Entry>(Entry{i}));
    }
    // This first fill creates the items, outside the timed loop; the later calls can then reuse
    // them.
    box.DataSource(data);
    // Each order is a shuffled list of the same shared pointers, so the Entry objects keep their
    // identity and only their positions change. The fixed seed repeats the same eight orders on
    // every run with the same standard library.
    std::vector<EntryBox::DataList> orders(8, data);
    std::mt19937 shuffle(7);
    for (auto& order : orders) {
        std::shuffle(order.begin(), order.end(), shuffle);
    }
    std::size_t next = 0;
    for (auto _ : state) {
        state.PauseTiming();
        // DataSource is handed the list by move, so a fresh copy is made while the clock is
        // stopped. The index wraps round: the ninth pass uses order 0 again.
        EntryBox::DataList order = orders[next++ % orders.size()];
        state.ResumeTiming();
        box.DataSource(std::move(order));
    }
    if (box.items.size() != data.size()) {
        state.SkipWithError("a repaint with the same data made new items");
    }
    state.counters["created"] = static_cast<double>(box.items.size());
}
BENCHMARK(BM_RepaintSameDataReordered)->Arg(100)->Unit(benchmark::kMicrosecond);

} // namespace
