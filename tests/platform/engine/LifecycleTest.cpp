#include "tests/support/Probe.h"
#include "tests/support/TestWorld.h"

#include <functional>

using kyrtest::HookLog;
using kyrtest::Probe;

namespace {

struct LifecycleCase {
    const char* name;
    std::function<void(plat::World&, std::shared_ptr<HookLog>)> script;
    HookLog expected;
};

class LifecycleOrder : public kyrtest::TestWorld, public ::testing::WithParamInterface<LifecycleCase> {};

TEST_P(LifecycleOrder, HooksArriveInOrder) {
    auto log = std::make_shared<HookLog>();
    GetParam().script(world, log);
    EXPECT_EQ(*log, GetParam().expected);
}

const LifecycleCase kCases[] = {
    {"CreatedActive",
     [](plat::World& w, auto log) {
         w.createObject("a").addComponent<Probe>(log);
         w.frame();
         w.frame();
     },
     {"created", "activated", "firstFrame"}},
    {"CreatedInactiveStaysAsleep",
     [](plat::World& w, auto log) {
         auto& o = w.createObject("a");
         o.setActive(false);
         o.addComponent<Probe>(log);
         w.frame();
     },
     {}},
    {"ActivatedLater",
     [](plat::World& w, auto log) {
         auto& o = w.createObject("a");
         o.setActive(false);
         o.addComponent<Probe>(log);
         w.frame();
         o.setActive(true);
         w.frame();
     },
     {"created", "activated", "firstFrame"}},
    {"DeactivatedAndReactivated",
     [](plat::World& w, auto log) {
         auto& o = w.createObject("a");
         o.addComponent<Probe>(log);
         w.frame();
         o.setActive(false);
         o.setActive(true);
         w.frame();
     },
     {"created", "activated", "firstFrame", "deactivated", "activated"}},
    {"Destroyed",
     [](plat::World& w, auto log) {
         auto& o = w.createObject("a");
         o.addComponent<Probe>(log);
         w.frame();
         w.destroy(o);
         w.frame();
     },
     {"created", "activated", "firstFrame", "deactivated", "destroyed"}},
    {"DestroyedWhileInactiveDeactivatesOnce",
     [](plat::World& w, auto log) {
         auto& o = w.createObject("a");
         o.addComponent<Probe>(log);
         o.setActive(false);
         w.destroy(o);
     },
     {"created", "activated", "deactivated", "destroyed"}},
    {"NeverCreatedNeverDestroyed",
     [](plat::World& w, auto log) {
         auto& o = w.createObject("a");
         o.setActive(false);
         o.addComponent<Probe>(log);
         w.destroy(o);
     },
     {}},
    {"ParentDeactivationReachesChildren",
     [](plat::World& w, auto log) {
         auto& parent = w.createObject("p");
         parent.createChild("c").addComponent<Probe>(log, "child");
         parent.addComponent<Probe>(log, "parent");
         parent.setActive(false);
     },
     {"child:created", "child:activated", "parent:created", "parent:activated", "parent:deactivated",
      "child:deactivated"}},
    {"InactiveChildWaitsForItsOwnActivation",
     [](plat::World& w, auto log) {
         auto& parent = w.createObject("p");
         auto& child = parent.createChild("c");
         child.setActive(false);
         child.addComponent<Probe>(log, "child");
         parent.setActive(false);
         parent.setActive(true);
         child.setActive(true);
     },
     {"child:created", "child:activated"}},
    {"PauseAndResumeReachActiveOnly",
     [](plat::World& w, auto log) {
         w.createObject("a").addComponent<Probe>(log, "on");
         auto& off = w.createObject("b");
         off.addComponent<Probe>(log, "off");
         off.setActive(false);
         w.setAppPaused(true);
         w.setAppPaused(false);
     },
     {"on:created", "on:activated", "off:created", "off:activated", "off:deactivated", "on:paused",
      "on:resumed"}},
};

INSTANTIATE_TEST_SUITE_P(Engine, LifecycleOrder, ::testing::ValuesIn(kCases),
                         [](const auto& info) { return std::string(info.param.name); });

class FrameSteps : public kyrtest::TestWorld {};

TEST_F(FrameSteps, ComponentAddedDuringAStepRunsFromTheNextFrame) {
    struct Spawner : plat::Clonable<Spawner> {
        Probe* spawned = nullptr;
        std::shared_ptr<HookLog> log = std::make_shared<HookLog>();
        void onStep() override {
            if (spawned == nullptr) {
                spawned = &object().addComponent<Probe>(log);
            }
        }
    };
    auto& spawner = world.createObject("s").addComponent<Spawner>();
    world.frame();
    ASSERT_NE(spawner.spawned, nullptr);
    EXPECT_EQ(spawner.spawned->steps, 0);
    EXPECT_EQ(spawner.spawned->lateSteps, 0);
    world.frame();
    EXPECT_EQ(spawner.spawned->steps, 1);
    EXPECT_EQ(*spawner.log, (HookLog{"created", "activated", "firstFrame"}));
}

TEST_F(FrameSteps, ComponentDestroyedDuringAStepIsSkipped) {
    struct Killer : plat::Clonable<Killer> {
        plat::Ref<plat::SceneObject> victim;
        void onStep() override {
            if (victim) {
                world().destroy(*victim);
            }
        }
    };
    // Counts into the test, since the victim's memory is gone after the frame.
    struct Counter : plat::Clonable<Counter> {
        int* steps = nullptr;
        void onStep() override { ++*steps; }
    };
    int victimSteps = 0;
    auto& killer = world.createObject("killer").addComponent<Killer>();
    auto& victim = world.createObject("victim");
    killer.victim = victim;
    victim.addComponent<Counter>().steps = &victimSteps;
    world.frame();
    EXPECT_EQ(victimSteps, 0) << "a component destroyed earlier in the same step must not run";
}

TEST_F(FrameSteps, InactiveComponentsGetNoSteps) {
    auto log = std::make_shared<HookLog>();
    auto& o = world.createObject("a");
    Probe& probe = o.addComponent<Probe>(log);
    world.frame();
    o.setActive(false);
    world.frame();
    EXPECT_EQ(probe.steps, 1);
    EXPECT_EQ(probe.lateSteps, 1);
}

TEST_F(FrameSteps, FrameTimeIsCappedAndScaled) {
    world.setClock(std::make_unique<plat::FixedStepClock>(5.0));
    world.setTimeScale(0.5f);
    world.frame();
    EXPECT_FLOAT_EQ(world.time().unscaledDeltaTime, 1.0f / 3.0f);
    EXPECT_FLOAT_EQ(world.time().deltaTime, 1.0f / 6.0f);
    EXPECT_NEAR(world.time().time, 1.0 / 6.0, 1e-6);
    EXPECT_EQ(world.time().frameCount, 1u);
}

TEST_F(FrameSteps, WorkPostedFromAnotherThreadRunsAtTheNextFrame) {
    int ran = 0;
    std::thread worker([&] { world.mainThread().post([&] { ++ran; }); });
    worker.join();
    EXPECT_EQ(ran, 0);
    world.frame();
    EXPECT_EQ(ran, 1);
}

} // namespace
