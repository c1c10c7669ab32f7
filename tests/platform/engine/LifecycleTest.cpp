/*
 * Checks the order in which a World calls component hooks and runs the parts of a frame. The first
 * half is a table: a script drives the fixture's world, Probe components write their hooks to a
 * shared HookLog, and the whole log is compared with the expected one. The second half defines
 * small components inside the tests, which destroy, add or switch things from within a hook, and
 * checks when each change takes effect.
 */
#include "tests/support/Probe.h"
#include "tests/support/TestWorld.h"

#include <functional>

using kyrtest::HookLog;
using kyrtest::Probe;

namespace {

// The expected log is compared as a whole, so an extra hook fails a row just as a missing one
// does. An empty list means that no hook may run at all.
struct LifecycleCase {
    const char* name;
    std::function<void(plat::World&, std::shared_ptr<HookLog>)> script;
    HookLog expected;
};

class LifecycleOrder : public kyrtest::TestWorld, public ::testing::WithParamInterface<LifecycleCase> {};

TEST_P(LifecycleOrder, HooksArriveInOrder) {
    // Shared ownership lets components keep the log: they live in the fixture's world, which
    // outlasts this local variable.
    auto log = std::make_shared<HookLog>();
    GetParam().script(world, log);
    EXPECT_EQ(*log, GetParam().expected);
}

// Moves its own object to the top of the scene from one hook, as a sibling of the walk's next
// object: the walk must still reach that sibling.
struct Leaver : plat::Clonable<Leaver> {
    explicit Leaver(std::string hook) : hook_(std::move(hook)) {}
    void onActivated() override { leaveIf("activated"); }
    void onDeactivated() override { leaveIf("deactivated"); }
    void onDestroyed() override { leaveIf("destroyed"); }

private:
    // Called from inside a walk over the parent's children. With the leaver in slot 0 and b in
    // slot 1, the move puts b in slot 0, so a walk that simply went on to slot 1 would miss it.
    void leaveIf(const std::string& hook) {
        if (hook == hook_) {
            object().setParent(nullptr);
        }
    }
    std::string hook_;
};

// The leaver is created first so that a walk in child order meets it before b. Both are awake on
// return, since the parent is active, and b has already logged created and activated.
plat::SceneObject& parentWithLeaverAndProbe(plat::World& w, const std::shared_ptr<HookLog>& log,
                                            const char* hook) {
    auto& parent = w.createObject("p");
    parent.createChild("leaver").addComponent<Leaver>(hook);
    parent.createChild("b").addComponent<Probe>(log, "b");
    return parent;
}

// Adds a child with a probe to its own object while that object is being destroyed.
struct LateSpawner : plat::Clonable<LateSpawner> {
    explicit LateSpawner(std::shared_ptr<HookLog> log) : log_(std::move(log)) {}
    void onDestroyed() override { object().createChild("late").addComponent<Probe>(log_, "late"); }

private:
    std::shared_ptr<HookLog> log_;
};

const LifecycleCase kCases[] = {
    {"CreatedActive",
     [](plat::World& w, auto log) {
         w.createObject("a").addComponent<Probe>(log);
         w.frame();
         // The second frame adds nothing to the log: firstFrame comes once in a component's life.
         w.frame();
     },
     {"created", "activated", "firstFrame"}},
    {"CreatedInactiveStaysAsleep",
     [](plat::World& w, auto log) {
         auto& o = w.createObject("a");
         // Switched off before the component is added, so created is held back too, not just
         // activated. The next row shows both arriving at the first activation.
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
         // Waking again repeats activated only; created and firstFrame are not repeated.
         o.setActive(true);
         w.frame();
     },
     {"created", "activated", "firstFrame", "deactivated", "activated"}},
    {"Destroyed",
     [](plat::World& w, auto log) {
         auto& o = w.createObject("a");
         o.addComponent<Probe>(log);
         w.frame();
         // The hooks of destruction must run once, although the object is destroyed here and its
         // memory goes at the end of the next frame.
         w.destroy(o);
         w.frame();
     },
     {"created", "activated", "firstFrame", "deactivated", "destroyed"}},
    {"DestroyedWhileInactiveDeactivatesOnce",
     [](plat::World& w, auto log) {
         auto& o = w.createObject("a");
         o.addComponent<Probe>(log);
         // This already logs deactivated, so destroy may add only destroyed. No frame runs in this
         // row, which is why firstFrame is absent and which shows that destroy calls its hooks at
         // once.
         o.setActive(false);
         w.destroy(o);
     },
     {"created", "activated", "deactivated", "destroyed"}},
    {"NeverCreatedNeverDestroyed",
     [](plat::World& w, auto log) {
         auto& o = w.createObject("a");
         o.setActive(false);
         o.addComponent<Probe>(log);
         // Hooks come in pairs: a component that never got created must not get destroyed.
         w.destroy(o);
     },
     {}},
    {"ParentDeactivationReachesChildren",
     [](plat::World& w, auto log) {
         auto& parent = w.createObject("p");
         // The child gets its probe first, so it is first to log created. Deactivation goes by the
         // tree instead and reaches the parent's own component before the child's.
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
         // The child's own flag is off, so switching the parent off and on must not wake it. Only
         // the child's own setActive(true) does, as its parent is active by then.
         parent.setActive(false);
         parent.setActive(true);
         child.setActive(true);
     },
     {"child:created", "child:activated"}},
    {"SiblingOfAChildMovedOutOnActivationStillWakes",
     [](plat::World& w, auto log) {
         auto& parent = w.createObject("p");
         // Off before the children exist, so that both wake in one walk, started by the
         // setActive(true) below.
         parent.setActive(false);
         parent.createChild("leaver").addComponent<Leaver>("activated");
         parent.createChild("b").addComponent<Probe>(log, "b");
         parent.setActive(true);
     },
     {"b:created", "b:activated"}},
    {"SiblingOfAChildMovedOutOnDeactivationIsDeactivated",
     [](plat::World& w, auto log) { parentWithLeaverAndProbe(w, log, "deactivated").setActive(false); },
     {"b:created", "b:activated", "b:deactivated"}},
    {"SiblingOfAChildMovedOutOnDestructionIsDestroyed",
     [](plat::World& w, auto log) {
         w.destroy(parentWithLeaverAndProbe(w, log, "destroyed"));
         w.frame();
         w.frame();
     },
     {"b:created", "b:activated", "b:deactivated", "b:destroyed"}},
    {"ComponentAddedUnderADestroyedObjectNeverWakes",
     [](plat::World& w, auto log) {
         auto& parent = w.createObject("p");
         // The late child appears after its parent's destruction has begun. It must not wake then
         // or in the two frames that follow, and so it logs no destroyed either.
         parent.addComponent<LateSpawner>(log);
         w.destroy(parent);
         w.frame();
         w.frame();
     },
     {}},
    {"PauseAndResumeReachActiveOnly",
     [](plat::World& w, auto log) {
         w.createObject("a").addComponent<Probe>(log, "on");
         auto& off = w.createObject("b");
         off.addComponent<Probe>(log, "off");
         // Its deactivated is logged here, before the pause, and neither paused nor resumed may
         // follow for it.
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

TEST_F(FrameSteps, OneFrameRunsItsStepsInOrder) {
    // One component records its own hooks and, from within onStep, asks for a destruction and a
    // scene switch. The routine then looks at the scene at the end of the frame, to prove that
    // both are carried out later than that.
    struct Recorder : plat::Clonable<Recorder> {
        HookLog* log = nullptr;
        plat::Ref<plat::SceneObject> victim;
        void onFirstFrame() override { log->push_back("firstFrame"); }
        void onStep() override {
            log->push_back("step");
            if (victim) {
                world().destroy(*victim);
            }
            // Only books the switch, which happens after the end-of-frame routines; loadSceneNow,
            // used below, switches at once.
            world().loadScene("Next");
        }
        void onLateStep() override { log->push_back("late"); }
        plat::Routine waits() {
            co_await plat::nextFrame();
            log->push_back("nextFrame");
            co_await plat::endOfFrame();
            // Destruction and the scene switch are still to come.
            log->push_back("endOfFrame in " + world().activeScene().name() + " with " +
                           std::to_string(world().activeScene().roots().size()) + " objects");
        }
    };
    HookLog order;
    world.registerScene("First", [](plat::World&, plat::Scene&) {});
    world.registerScene("Next", [](plat::World&, plat::Scene&) {});
    world.loadSceneNow("First");
    auto& recorder = world.createObject("recorder").addComponent<Recorder>();
    // Must be set before the first frame, because the hooks use this pointer without a check.
    recorder.log = &order;
    recorder.victim = world.createObject("victim");
    recorder.startRoutine(recorder.waits());
    world.addFrameHook(plat::FramePhase::Events, [&] { order.push_back("events"); });
    world.addFrameHook(plat::FramePhase::Animate, [&] { order.push_back("animate"); });
    world.addFrameHook(plat::FramePhase::Render, [&] { order.push_back("render"); });
    // Posted from the main thread itself, yet it must wait for the frame and run after the Events
    // hooks.
    world.mainThread().post([&] { order.push_back("posted"); });

    world.frame();
    EXPECT_EQ(order, (HookLog{"events", "posted", "firstFrame", "step", "nextFrame", "animate", "late",
                              "render", "endOfFrame in First with 2 objects"}));
    EXPECT_EQ(world.activeScene().name(), "Next");
    // The recorder went with the scene "First", and "Next" builds nothing.
    EXPECT_TRUE(world.activeScene().roots().empty());
}

// A hook may remove itself or another and add one while hooks run: the removed ones run no more
// (the one running finishes its work), the added one runs in the same pass.
TEST_F(FrameSteps, HooksAddedOrRemovedWhileHooksRunTakeEffectAtOnce) {
    HookLog order;
    int later = 0;
    int once = 0;
    // The ids are captured by reference because they are known only once addFrameHook has
    // returned, which is before the first frame runs the hook.
    once = world.addFrameHook(plat::FramePhase::Animate, [&] {
        world.removeFrameHook(once);
        world.removeFrameHook(later);
        for (int i = 0; i < 20; ++i) { // enough to move a list that held the hooks in place
            world.addFrameHook(plat::FramePhase::Render, [] {});
        }
        world.addFrameHook(plat::FramePhase::Animate, [&] { order.push_back("added"); });
        // Reads a captured variable after the hook has removed itself, so the running function
        // must stay alive until it returns.
        order.push_back("once, still whole after removing itself: " + std::to_string(once));
    });
    later = world.addFrameHook(plat::FramePhase::Animate, [&] { order.push_back("later"); });
    world.frame();
    world.frame();
    // The first frame logs the "once" line and "added", the second logs "added" again. "later"
    // never shows, as it was removed before its turn.
    EXPECT_EQ(order, (HookLog{"once, still whole after removing itself: " + std::to_string(once), "added",
                              "added"}));
}

TEST_F(FrameSteps, ComponentAddedDuringAStepRunsFromTheNextFrame) {
    struct Spawner : plat::Clonable<Spawner> {
        Probe* spawned = nullptr;
        std::shared_ptr<HookLog> log = std::make_shared<HookLog>();
        void onStep() override {
            if (spawned == nullptr) {
                // The new component is created and activated inside this call, but it joins
                // neither the steps nor the late steps of the frame already running.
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
    // The killer is created before the victim so that it steps first. In the other order the
    // victim would rightly have had one step already.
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
    // Both counts come from the first frame; the second, run while the object is off, must add
    // nothing.
    EXPECT_EQ(probe.steps, 1);
    EXPECT_EQ(probe.lateSteps, 1);
}

TEST_F(FrameSteps, FrameTimeIsCappedAndScaled) {
    // The clock reports 5 seconds for the frame. The cap cuts that to 1/3 of a second first, and
    // the scale of 0.5 then gives 1/6. Scaling before capping would give 2.5 seconds, cut to 1/3.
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
    // After the join the work is surely posted, so a count of 0 shows that it waits for the frame.
    // The counter needs no lock, as the worker only posts and the work itself runs inside frame().
    worker.join();
    EXPECT_EQ(ran, 0);
    world.frame();
    EXPECT_EQ(ran, 1);
}

} // namespace
