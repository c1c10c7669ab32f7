/*
 * Checks how frame time is scaled on its way from the engine through groups and elements to
 * waiting routines. A keeper lists the groups, and a group's time is the engine's frame time
 * multiplied by its own scale and those of its parents. An element multiplies its group's time by
 * its own scale, or copies the time of a parent element if it has one. Behaviours reach their time
 * through an element and can wait on it in a coroutine. Indices tie these together: 0 is the root,
 * and group n sits at place n - 1 of the keeper's list, so changing the list changes what an index
 * means.
 */
#include "tests/support/TestWorld.h"

#include "framework/core/FeedBackAction.h"
#include "framework/timer/TimeControlBehavior.h"
#include "framework/timer/TimeController.h"
#include "framework/timer/TimeControllerElement.h"
#include "framework/timer/TimeKeeper.h"

#include <algorithm>
#include <memory>
#include <optional>

namespace {

using ZelvoEngine::Timer::TimeControlBehavior;
using ZelvoEngine::Timer::TimeController;
using ZelvoEngine::Timer::TimeControllerElement;
using ZelvoEngine::Timer::TimeKeeper;

// The frame length the expected values are built on; it has to match the step of the test world's
// clock.
constexpr float kFrame = 1.0f / 60.0f;

struct Runner : plat::Clonable<Runner, TimeControlBehavior> {};

// A keeper storing two groups, as a scene would: Global (scale 1) and Slow (scale 0.5, under
// Global), so group indices are 0 Root, 1 Global, 2 Slow.
class TimeGroupsTest : public kyrtest::TestWorld {
protected:
    TimeGroupsTest() {
        global = &group("Global", 0, 1.0f);
        slow = &group("Slow", 1, 0.5f);
    }

    TimeController& group(const std::string& name, int parent, float scale) {
        auto& controller = world.createObject(name).addComponent<TimeController>();
        controller.nameGroup = name;
        controller._parent = parent;
        controller.timScale = scale;
        // Appending gives the group its index, the new size of the list, so the order of group()
        // calls fixes the numbers used as parents.
        keeper.timerGroup.emplace_back(controller);
        return controller;
    }

    TimeControllerElement& element(int groupIndex, float scale = 1.0f, const std::string& name = "Line") {
        auto& line = world.createObject(name).addComponent<TimeControllerElement>();
        // Holds an index into the keeper's groups, not a text.
        line._groupName = groupIndex;
        line.timeScale = scale;
        return line;
    }

    // The frame time as the components read it during a frame.
    template <class F> float duringFrame(F read) {
        // The frame runs first, so the reading covers the frame just played, with any scale or
        // parent set before the call.
        frames(1);
        return read();
    }

    TimeKeeper& keeper = world.createObject("Keeper").addComponent<TimeKeeper>();
    TimeController* global = nullptr;
    TimeController* slow = nullptr;
};

TEST_F(TimeGroupsTest, NamesAndIndicesFollowTheStoredList) {
    EXPECT_EQ(keeper.getAllTimerName(), (std::vector<std::string>{"Root", "Global", "Slow"}));
    EXPECT_EQ(keeper.getTimeLineIndex("Slow"), 2);
    EXPECT_EQ(keeper.getTimeLineIndex("Global"), 1);
    EXPECT_EQ(keeper.getTimeLineIndex("slow"), 1) << "names compare exactly; no match means the first group";
    EXPECT_EQ(keeper.getTimer("Slow"), slow);
    EXPECT_EQ(keeper.getTimer("Fast"), nullptr);
    // Index 0 is the root, which has a name but no controller, so it gives null just like the
    // indices off either end.
    for (int outside : {-1, 0, 3}) {
        EXPECT_EQ(keeper.getTimeController(outside), nullptr) << outside;
    }
    EXPECT_EQ(keeper.getTimeController(2), slow);

    // Adding a group that is already listed and adding or removing null leave the list alone,
    // hence the size of 2.
    keeper.addTimerGroup(slow);
    keeper.addTimerGroup(nullptr);
    keeper.removeTimerGroup(nullptr);
    EXPECT_EQ(keeper.timerGroup.size(), 2u);
    keeper.removeTimerGroup(global);
    EXPECT_EQ(keeper.getAllTimerName(), (std::vector<std::string>{"Root", "Slow"}));
    // A removed group returns at the end of the list: Global was 1 and is now 2, while Slow has
    // moved down to 1. An index stored earlier would now mean another group.
    keeper.addTimerGroup(global);
    EXPECT_EQ(keeper.getTimeLineIndex("Global"), 2);
}

// The expected number is the group's scale times the element's own: 0.5 * 3 = 1.5 frames in the
// second row. An index that names no group leaves the engine time times the element's scale.
TEST_F(TimeGroupsTest, FrameTimeOfAnElementTable) {
    struct Case {
        const char* what;
        int group;
        float scale;
        float expected; // in engine frames
    };
    const Case cases[] = {
        {"in Slow", 2, 1.0f, 0.5f},
        {"in Slow at its own scale 3", 2, 3.0f, 1.5f},
        {"in Global", 1, 1.0f, 1.0f},
        {"no group", 0, 2.0f, 2.0f},
        {"an index past the groups", 3, 0.25f, 0.25f},
        {"a negative index", -4, 1.0f, 1.0f},
    };
    for (const Case& c : cases) {
        TimeControllerElement& line = element(c.group, c.scale, c.what);
        EXPECT_FLOAT_EQ(duringFrame([&] { return line.deltaTime(); }), c.expected * kFrame) << c.what;
    }
}

TEST_F(TimeGroupsTest, ScalesMultiplyDownTheChainAndFollowTheGameTimeScale) {
    TimeController& fast = group("Fast", 2, 2.0f); // 2 under 0.5 under 1: engine speed
    EXPECT_FLOAT_EQ(duringFrame([&] { return fast.getDeltaTime(); }), kFrame);
    EXPECT_FLOAT_EQ(fast.deltaTime(), kFrame) << "the engine's frame time, not the group's";
    // The game time scale multiplies in as well: 0.5 for the game times 0.5 for Slow gives a
    // quarter of a frame.
    world.setTimeScale(0.5f);
    EXPECT_FLOAT_EQ(duringFrame([&] { return slow->getDeltaTime(); }), 0.25f * kFrame);
}

TEST_F(TimeGroupsTest, AnElementWithAParentTakesItsTimeUnchanged) {
    TimeControllerElement& parent = element(2, 1.0f, "Parent");
    TimeControllerElement& child = element(1, 3.0f, "Child");
    // From here the child's own group and scale of 3 are ignored and it gets the parent's half
    // frame. They apply again once the parent is gone, giving 3 * 1.
    child.timeLineParent = parent;
    EXPECT_FLOAT_EQ(duringFrame([&] { return child.deltaTime(); }), 0.5f * kFrame);
    world.destroy(parent.object());
    EXPECT_FLOAT_EQ(duringFrame([&] { return child.deltaTime(); }), 3.0f * kFrame)
        << "a destroyed parent is no parent";
}

TEST_F(TimeGroupsTest, ADestroyedGroupCountsAsMissing) {
    TimeControllerElement& line = element(2, 1.0f);
    // The chain stops at the missing parent, leaving Slow's own 0.5.
    world.destroy(global->object());
    EXPECT_FLOAT_EQ(duringFrame([&] { return slow->getDeltaTime(); }), 0.5f * kFrame);
    world.destroy(slow->object());
    EXPECT_FLOAT_EQ(duringFrame([&] { return line.deltaTime(); }), kFrame);
    // Destroyed groups keep their places with empty names, so the indices of other groups would
    // not shift.
    EXPECT_EQ(keeper.getAllTimerName(), (std::vector<std::string>{"Root", "", ""}));
}

TEST_F(TimeGroupsTest, AParentCycleEndsWhereItClosesAndIsReportedOnce) {
    // Global under Slow under Global: from Slow the chain is Slow, Global.
    global->_parent = 2;
    // Each group of the cycle counts once: from Slow 0.5 * 3 = 1.5, and from Global 3 * 0.5, the
    // same.
    global->timScale = 3.0f;
    TimeControllerElement& line = element(2);
    EXPECT_FLOAT_EQ(duringFrame([&] { return line.deltaTime(); }), 1.5f * kFrame);
    // Global meets the cycle from its own side and logs the second line. Slow was read first,
    // through the element, so its message is lines[0].
    EXPECT_FLOAT_EQ(global->getDeltaTime(), 1.5f * kFrame);
    // Further frames and readings must not add log lines.
    frames(3);
    EXPECT_FLOAT_EQ(slow->getDeltaTime(), 1.5f * kFrame);
    const auto lines = logLines();
    ASSERT_EQ(lines.size(), 2u) << "once for each group that met the cycle";
    EXPECT_EQ(lines[0],
              "TimeController \"Slow\": its parent groups form a cycle; \"Global\" is taken as the top of "
              "the chain");

    // This is the third group, index 3, and so its own parent. Its scale applies once, not again
    // and again.
    TimeController& self = group("Self", 3, 0.25f);
    EXPECT_FLOAT_EQ(self.getDeltaTime(), 0.25f * kFrame);
}

TEST_F(TimeGroupsTest, AnElementCycleEndsWhereItClosesAndIsReportedOnce) {
    TimeControllerElement& a = element(2, 1.0f, "A");
    TimeControllerElement& b = element(0, 4.0f, "B");
    TimeControllerElement& c = element(0, 1.0f, "C");
    // A leads into a cycle between B and C that it is not part of. The walk stops at C, whose next
    // parent B was already visited, so C's plain engine time is passed down and B's scale of 4
    // never enters.
    a.timeLineParent = b;
    b.timeLineParent = c;
    c.timeLineParent = b;
    EXPECT_FLOAT_EQ(duringFrame([&] { return a.deltaTime(); }), kFrame) << "A, B, C: C is the top";
    EXPECT_FLOAT_EQ(a.deltaTime(), kFrame);
    EXPECT_EQ(logLines(),
              (std::vector<std::string>{"TimeControllerElement on \"A\": its parent elements form a cycle; "
                                        "the one on \"C\" is taken as the top of the chain"}));
    // An element that is its own parent counts as its own top and gives its own time.
    c.timeLineParent = &c;
    EXPECT_FLOAT_EQ(c.deltaTime(), kFrame);
}

TEST_F(TimeGroupsTest, CustomParentClampsFromAboveOnly) {
    EXPECT_EQ(slow->customParent(7, "Parent"), 2);
    EXPECT_EQ(slow->customParent(2, "Parent"), 2);
    // A negative index passes through unchanged; the clamp works against the number of groups,
    // here 2.
    EXPECT_EQ(slow->customParent(-1, "Parent"), -1);
    EXPECT_EQ(element(0).customParent(9, "Group"), 2);
    world.destroy(keeper.object());
    frames(1);
    EXPECT_EQ(slow->customParent(1, "Parent"), 0) << "without a keeper only the root entry exists";
}

// A component that waits in its time line and records the frame the wait ended in.
struct Waiter : plat::Clonable<Waiter, TimeControlBehavior> {
    float seconds = 1.0f;
    bool custom = false;
    // Stays empty while the wait runs, so a test can tell "not ended" from "ended in frame 0".
    std::optional<std::uint64_t> endedAt;

    plat::Routine wait() {
        if (custom) {
            // A local of the coroutine lives in its frame, so the object outlasts the suspension
            // at the co_await below.
            TimeControllerElement::WaitCustom waitCustom{time()};
            co_await waitCustom.WaitForSeconds(seconds);
        } else {
            co_await time().WaitForSeconds(seconds);
        }
        endedAt = world().time().frameCount;
    }
    // The wait starts on activation and reads the fields then, so they must be set before the
    // object becomes active.
    void onActivated() override { startRoutine(wait()); }
};

// The frame count is 60 * seconds divided by the product of both scales: one second in Slow takes
// 60 / 0.5 = 120 frames, and in Global at scale 2 it takes 30. Zero or negative waits end in the
// frame they start in, and a scale of 0 never ends.
TEST_F(TimeGroupsTest, WaitsCountFramesOfTheElementsTimeTable) {
    struct Case {
        int group;
        float scale;
        float seconds;
        bool custom;
        std::optional<std::uint64_t> endFrame; // none: still waiting after 300 frames
    };
    const Case cases[] = {
        {2, 1.0f, 1.0f, false, 120}, {2, 1.0f, 1.0f, true, 120},           {1, 1.0f, 1.0f, false, 60},
        {1, 2.0f, 1.0f, true, 30},   {0, 0.5f, 0.5f, false, 60},           {1, 1.0f, 0.0f, false, 0},
        {1, 1.0f, -1.0f, true, 0},   {1, 0.0f, 0.1f, false, std::nullopt},
    };
    for (const Case& c : cases) {
        const std::uint64_t start = world.time().frameCount;
        Waiter* made = nullptr;
        // The setup callback adds the element and fills in the fields before activation. Set after
        // createObject, they would come too late for the wait that onActivated starts.
        auto& object = world.createObject("Waiter", nullptr, [&](plat::SceneObject& o) {
            o.addComponent<TimeControllerElement>()._groupName = c.group;
            o.getComponent<TimeControllerElement>()->timeScale = c.scale;
            made = &o.addComponent<Waiter>();
            made->seconds = c.seconds;
            made->custom = c.custom;
        });
        Waiter& waiter = *made;
        // A wait that has ended on creation runs no frame here, and the limit stops the loop for
        // the one that never ends.
        for (int i = 0; i < 300 && !waiter.endedAt; ++i) {
            world.frame();
        }
        const auto ended = waiter.endedAt ? std::optional(*waiter.endedAt - start) : std::nullopt;
        EXPECT_EQ(ended, c.endFrame) << "group " << c.group << " scale " << c.scale << " wait " << c.seconds;
        world.destroy(object);
    }
}

TEST_F(TimeGroupsTest, AScaleChangedDuringAWaitCountsFromTheNextFrame) {
    Waiter* made = nullptr;
    world.createObject("Waiter", nullptr, [&](plat::SceneObject& object) {
        object.addComponent<TimeControllerElement>()._groupName = 1;
        made = &object.addComponent<Waiter>();
    });
    Waiter& waiter = *made;
    frames(30);
    // At scale 0 the wait stands still without ending and keeps the half second it has counted.
    global->timScale = 0.0f;
    frames(100);
    EXPECT_FALSE(waiter.endedAt);
    global->timScale = 3.0f; // 30 frames done, 10 more at three times the speed
    frames(9);
    EXPECT_FALSE(waiter.endedAt);
    frames(1);
    // 30 frames at normal speed, 100 frozen and 10 at triple speed make 140.
    EXPECT_EQ(waiter.endedAt, 140u);
}

TEST_F(TimeGroupsTest, AWaitOnADestroyedElementEnds) {
    TimeControllerElement& line = element(1);
    // The routine belongs to another object than the element, so destroying the element does not
    // end the routine along with its owner.
    auto& owner = world.createObject("Owner").addComponent<Runner>();
    bool ended = false;
    // The lambda captures nothing and takes references as parameters: the closure is a temporary
    // that dies with this statement, while the parameters live on in the coroutine's frame.
    owner.startRoutine([](TimeControllerElement& l, bool& done) -> plat::Routine {
        co_await l.WaitForSeconds(10.0f);
        done = true;
    }(line, ended));
    frames(2);
    world.destroy(line.object());
    // Ten seconds would need 600 frames; the wait must end now because its element is gone.
    frames(1);
    EXPECT_TRUE(ended);
}

TEST_F(TimeGroupsTest, ABehaviourFindsTheElementOfItsObjectOrAddsOneInTheGlobalGroup) {
    auto& carrier = world.createObject("Carrier");
    TimeControllerElement& existing = carrier.addComponent<TimeControllerElement>();
    auto& runner = carrier.addComponent<Runner>();
    EXPECT_EQ(&runner.time(), &existing);
    EXPECT_EQ(carrier.getComponents<TimeControllerElement>().size(), 1u);

    // timeRaw adds a fresh element in group 0 even though the object already has one, which makes
    // two.
    auto& rawRunner = carrier.addComponent<Runner>();
    EXPECT_NE(&rawRunner.timeRaw(), &existing) << "timeRaw does not look on the object";
    EXPECT_EQ(rawRunner.timeRaw()._groupName, 0);
    EXPECT_EQ(carrier.getComponents<TimeControllerElement>().size(), 2u);

    // With the groups swapped, Global has index 2, so a result of 2 proves the lookup goes by
    // name. With an empty list the lookup falls back to 1.
    std::swap(keeper.timerGroup[0], keeper.timerGroup[1]);
    auto& fresh = world.createObject("Fresh").addComponent<Runner>();
    EXPECT_EQ(fresh.time()._groupName, 2) << "the group named Global";
    keeper.timerGroup.clear();
    auto& lonely = world.createObject("Lonely").addComponent<Runner>();
    EXPECT_EQ(lonely.time()._groupName, 1) << "no group has the name";
}

TEST_F(TimeGroupsTest, FeedBackActionTurnsPlayAndStopIntoCallbacks) {
    auto& action = world.createObject("Action").addComponent<ZelvoEngine::Core::FeedBackAction>();
    std::vector<std::string> heard;
    action.onPlayEvent.addListener([&] { heard.push_back("play"); });
    action.onStopEvent.addListener([&] { heard.push_back("stop"); });
    action.Play();
    action.Stop();
    EXPECT_EQ(heard, (std::vector<std::string>{"play", "stop"}));
}

// Without a keeper in the scene, Instance makes an empty one: every time line runs on engine time.
class NoKeeperTest : public kyrtest::TestWorld {};

TEST_F(NoKeeperTest, TimeLinesRunOnEngineTimeTimesTheirScale) {
    auto& line = world.createObject("Line").addComponent<TimeControllerElement>();
    line._groupName = 1;
    line.timeScale = 0.5f;
    frames(1);
    // Group 1 does not exist in an empty keeper, so just the element's own scale of 0.5 applies.
    EXPECT_FLOAT_EQ(line.deltaTime(), 0.5f * kFrame);
    // Reading the time is what brought the keeper into being; InstanceRaw would not create one.
    ASSERT_NE(TimeKeeper::InstanceRaw(), nullptr);
    EXPECT_TRUE(TimeKeeper::InstanceRaw()->timerGroup.empty());
}

} // namespace
