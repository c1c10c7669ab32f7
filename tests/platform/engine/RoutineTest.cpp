/*
 * Checks coroutines that run on a component and are resumed by the world's frames. Most tests
 * start a routine through a Runner, advance a set number of frames and compare the recorded steps,
 * each tagged with its frame number. A routine runs at once up to its first wait, so early steps
 * carry frame 0. The later tests check that losing the component's object or stopping the handle
 * ends a routine, and that the world's routine count returns to zero.
 */
#include "tests/support/TestWorld.h"

#include "platform/engine/Routine.h"

using plat::Routine;

namespace {

// Records the frame number at which each step of a routine ran.
struct Runner : plat::Clonable<Runner> {
    std::vector<std::string> events;
    // Reads the frame number when the step runs, so "next@1" means it ran during frame 1.
    void mark(const std::string& what) {
        events.push_back(what + "@" + std::to_string(world().time().frameCount));
    }
};

class Routines : public kyrtest::TestWorld {
protected:
    Runner& runner = world.createObject("r").addComponent<Runner>();
};

// Uses each kind of wait once. The coroutine keeps only a reference to the runner, which must
// outlive it.
Routine waitAll(Runner& r) {
    r.mark("start");
    co_await plat::nextFrame();
    r.mark("next");
    co_await plat::endOfFrame();
    r.mark("end");
    co_await plat::waitSeconds(0.5);
    r.mark("half");
    co_await plat::waitRealSeconds(0.25);
    r.mark("quarter");
}

TEST_F(Routines, EachWaitResumesAtItsFrame) {
    runner.startRoutine(waitAll(runner));
    frames(60);
    // 0.5 s from frame 1 is frame 31; 0.25 s more is frame 46 (15 frames of 1/60 s).
    EXPECT_EQ(runner.events,
              (std::vector<std::string>{"start@0", "next@1", "end@1", "half@31", "quarter@46"}));
}

// At half speed, 0.5 s of game time takes 1 s of real time, or 60 frames, while the real-time wait
// ends after 30. The routine started second therefore finishes first.
TEST_F(Routines, GameTimeWaitsFollowTheTimeScaleRealTimeWaitsDoNot) {
    world.setTimeScale(0.5f);
    // The runner comes in as a parameter, which the coroutine stores itself. A capture would be
    // read through the lambda object, which would then have to outlive the routine.
    auto game = [](Runner& r) -> Routine {
        co_await plat::waitSeconds(0.5);
        r.mark("game");
    };
    auto real = [](Runner& r) -> Routine {
        co_await plat::waitRealSeconds(0.5);
        r.mark("real");
    };
    runner.startRoutine(game(runner));
    runner.startRoutine(real(runner));
    frames(70);
    EXPECT_EQ(runner.events, (std::vector<std::string>{"real@30", "game@60"}));
}

Routine child(Runner& r, int frames) {
    r.mark("child-start");
    for (int i = 0; i < frames; ++i) {
        co_await plat::nextFrame();
    }
    r.mark("child-end");
}

// The second child gets 0 frames and ends without waiting, so the parent continues in the same
// frame. The first waits twice, from frame 0 to frame 2.
Routine parent(Runner& r) {
    r.mark("parent-start");
    co_await child(r, 2);
    r.mark("parent-after");
    co_await child(r, 0);
    r.mark("parent-end");
}

TEST_F(Routines, NestedRoutineIsAwaitedAndTheParentResumesInTheSameFrame) {
    runner.startRoutine(parent(runner));
    frames(5);
    EXPECT_EQ(runner.events,
              (std::vector<std::string>{"parent-start@0", "child-start@0", "child-end@2", "parent-after@2",
                                        "child-start@2", "child-end@2", "parent-end@2"}));
}

// Waits before its first mark, so starting it records nothing and each later frame adds one tick.
Routine forever(Runner& r) {
    for (;;) {
        co_await plat::nextFrame();
        r.mark("tick");
    }
}

TEST_F(Routines, StopsOnDeactivationDestructionAndHandle) {
    struct Case {
        const char* how;
        std::function<void(plat::World&, Runner&, plat::RoutineHandle)> stop;
    };
    const Case cases[] = {
        {"deactivation", [](plat::World&, Runner& r, plat::RoutineHandle) { r.object().setActive(false); }},
        {"destruction", [](plat::World& w, Runner& r, plat::RoutineHandle) { w.destroy(r.object()); }},
        {"handle", [](plat::World&, Runner& r, plat::RoutineHandle h) { r.stopRoutine(h); }},
    };
    for (const Case& c : cases) {
        auto& r = world.createObject(c.how).addComponent<Runner>();
        plat::RoutineHandle h = r.startRoutine(forever(r));
        ASSERT_TRUE(world.routines().isRunning(h));
        frames(2);
        c.stop(world, r, h);
        // The routine must be stopped as soon as the call returns, not at the next frame.
        EXPECT_FALSE(world.routines().isRunning(h)) << c.how;
        const std::size_t ticks = r.events.size();
        // After a frame the destroyed runner may no longer be touched, so that case is left out.
        // The std::string makes this compare text; two char pointers would compare addresses.
        if (c.how != std::string("destruction")) {
            frames(2);
            EXPECT_EQ(r.events.size(), ticks) << c.how;
        }
        // Two frames ran before the stop, and the start itself does not tick.
        EXPECT_EQ(ticks, 2u) << c.how;
    }
    frames(2);
    EXPECT_EQ(world.routines().count(), 0u);
}

// Deactivation comes before the first frame, so one tick in the three frames that follow would
// mean the routine had come back.
TEST_F(Routines, ReactivationDoesNotRestartStoppedRoutines) {
    runner.startRoutine(forever(runner));
    runner.object().setActive(false);
    runner.object().setActive(true);
    frames(3);
    EXPECT_TRUE(runner.events.empty());
}

TEST_F(Routines, RoutineThatDestroysItsOwnObjectEndsCleanly) {
    // Kept outside the runner, whose own events go away with its object.
    std::vector<std::string> steps;
    auto selfDestruct = [](Runner& r, std::vector<std::string>& out) -> Routine {
        co_await plat::nextFrame();
        // The step in progress runs on to its next wait, so "after-destroy" is recorded; the
        // routine is never resumed from there.
        r.world().destroy(r.object());
        out.push_back("after-destroy");
        co_await plat::nextFrame();
        out.push_back("never");
    };
    runner.startRoutine(selfDestruct(runner, steps));
    frames(3);
    EXPECT_EQ(steps, std::vector<std::string>{"after-destroy"});
    EXPECT_EQ(world.routines().count(), 0u);
}

TEST_F(Routines, InactiveComponentRunsNothing) {
    runner.object().setActive(false);
    // On an inactive object the start is refused with a handle that tests false.
    EXPECT_FALSE(runner.startRoutine(forever(runner)));
    EXPECT_EQ(world.routines().count(), 0u);
}

TEST_F(Routines, CreationHookMayStartARoutine) {
    struct Starter : plat::Clonable<Starter> {
        std::vector<std::uint64_t>* frames = nullptr;
        plat::Routine tick() {
            frames->push_back(world().time().frameCount);
            co_await plat::nextFrame();
            frames->push_back(world().time().frameCount);
        }
        void onCreated() override { startRoutine(tick()); }
    };
    // This local hides the fixture's frames(), so the test advances with world.frame().
    std::vector<std::uint64_t> frames;
    auto& object = world.createObject("s");
    // Inactive while the component is added, so onCreated() waits until the pointer to the vector
    // is set; the hook would otherwise write through null.
    object.setActive(false);
    object.addComponent<Starter>().frames = &frames;
    object.setActive(true);
    world.frame();
    EXPECT_EQ(frames, (std::vector<std::uint64_t>{0, 1}));
}

// A creation hook runs before its component counts as active; a routine it starts must still
// stop when the same hook takes the object away.
TEST_F(Routines, RoutineStartedInACreationHookStopsWhenThatHookRemovesTheObject) {
    struct Starter : plat::Clonable<Starter> {
        int* ticks = nullptr;
        std::function<void(Starter&)> thenDo;
        plat::Routine tick() {
            for (;;) {
                co_await plat::nextFrame();
                ++*ticks;
            }
        }
        void onCreated() override {
            // Must come before thenDo, so that a routine already exists when the hook takes the
            // object away.
            startRoutine(tick());
            thenDo(*this);
        }
    };
    struct Case {
        const char* how;
        std::function<void(Starter&)> thenDo;
    };
    const Case cases[] = {
        {"deactivates", [](Starter& s) { s.object().setActive(false); }},
        {"destroys", [](Starter& s) { s.world().destroy(s.object()); }},
    };
    for (const Case& c : cases) {
        int ticks = 0;
        auto& object = world.createObject(c.how);
        object.setActive(false);
        auto& starter = object.addComponent<Starter>();
        starter.ticks = &ticks;
        starter.thenDo = c.thenDo;
        object.setActive(true);
        // A surviving routine would raise ticks in each of these frames.
        frames(3);
        EXPECT_EQ(ticks, 0) << c.how;
        EXPECT_EQ(world.routines().count(), 0u) << c.how;
    }
}

TEST_F(Routines, RoutineEndingBeforeItsFirstWaitLeavesNothingBehind) {
    auto instant = [](Runner& r) -> Routine {
        r.mark("ran");
        co_return;
    };
    // With nothing left to resume, the handle tests false even though the body ran.
    EXPECT_FALSE(runner.startRoutine(instant(runner)));
    EXPECT_EQ(runner.events, std::vector<std::string>{"ran@0"});
    EXPECT_EQ(world.routines().count(), 0u);
}

} // namespace
