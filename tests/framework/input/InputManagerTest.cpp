/*
 * Checks how the input manager turns the platform's touch list into one touch with a phase and a
 * world position. A test puts finger events into TouchInput, runs a frame so that they take
 * effect, and then asks the manager. Positions pass through the main camera, so the fixture sets
 * one up before anything else. Finger state carries over from frame to frame within a test, so the
 * order of events is part of each expectation.
 */
#include "tests/support/TestWorld.h"

#include "framework/InputManager.h"
#include "platform/input/TouchInput.h"
#include "platform/render/Camera.h"

namespace {

using ZelvoEngine::InputManager;
using ZelvoEngine::TouchStatus;

class Input : public kyrtest::TestWorld {
protected:
    Input() {
        camera = &world.createObject("camera").addComponent<plat::Camera>();
        // Set explicitly, because the manager converts positions with the camera marked as main.
        camera->main = true;
    }
    InputManager& input() { return *InputManager::Instance(); }
    plat::TouchInput& touches() { return world.require<plat::TouchInput>(); }

    plat::Camera* camera = nullptr;
};

TEST_F(Input, NoFingerMeansNoTouchAtTheOrigin) {
    world.frame();
    EXPECT_FALSE(input().IsTouch());
    EXPECT_EQ(input().TouchPos(), glm::vec2(0.0f, 0.0f));
}

// The rows form one continuous story of finger 0, so each depends on those before it and they
// cannot be reordered. A lifted or cancelled finger still counts as a touch for one frame, with
// phase END, and then disappears.
TEST_F(Input, PhasesOfOneFingerFrameByFrame) {
    struct Step {
        const char* what;
        std::function<void(plat::TouchInput&)> act;
        bool touching;
        TouchStatus phase;
    };
    const Step steps[] = {
        {"down",
         [](plat::TouchInput& t) {
             t.down(0, {360, 640});
         },
         true, TouchStatus::BEGAN},
        {"held still", [](plat::TouchInput&) {}, true, TouchStatus::PRESSING},
        {"held still again", [](plat::TouchInput&) {}, true, TouchStatus::PRESSING},
        {"moved",
         [](plat::TouchInput& t) {
             t.move(0, {400, 640});
         },
         true, TouchStatus::PRESSING},
        {"lifted: still listed in its frame", [](plat::TouchInput& t) { t.up(0); }, true, TouchStatus::END},
        {"down again",
         [](plat::TouchInput& t) {
             t.down(0, {360, 640});
         },
         true, TouchStatus::BEGAN},
        {"cancelled", [](plat::TouchInput& t) { t.cancel(0); }, true, TouchStatus::END},
        {"gone", [](plat::TouchInput&) {}, false, TouchStatus::END},
    };
    for (const Step& step : steps) {
        // The event goes in before the frame, which makes it part of the state that frame reports.
        step.act(touches());
        world.frame();
        EXPECT_EQ(input().IsTouch(), step.touching) << step.what;
        // Without a touch the phase is not checked, so the END in the last row is a mere filler.
        if (step.touching) {
            EXPECT_EQ(input().TouchPhase(), step.phase) << step.what;
        }
    }
}

TEST_F(Input, PositionGoesThroughTheMainCameraAndFollowsANewOne) {
    // Screen point (360, 640) maps to the world origin. The offsets give 128 pixels to a unit with
    // y turned upwards: 128 right is x 1, and 256 less in screen y is y 2.
    touches().down(0, {360.0f + 128.0f, 640.0f - 256.0f});
    world.frame();
    EXPECT_EQ(input().TouchPos(), glm::vec2(1.0f, 2.0f));
    EXPECT_EQ(input().Camera(), camera);

    // The finger stays where it is, so the new x of 10 + 1 = 11 comes from the camera alone. A
    // manager that held on to the destroyed camera would fail here.
    world.destroy(camera->object());
    auto& moved = world.createObject("camera 2").addComponent<plat::Camera>();
    moved.main = true;
    moved.transform().setPosition({10.0f, 0.0f, 0.0f});
    world.frame();
    EXPECT_EQ(input().TouchPos(), glm::vec2(11.0f, 2.0f));
    EXPECT_EQ(input().Camera(), &moved);
}

TEST_F(Input, OnlyTheFirstListedTouchCounts) {
    touches().down(7, {360.0f, 640.0f});
    world.frame();
    // Pressed one frame later, so finger 7 is already past its first phase and comes first in the
    // list.
    touches().down(8, {600.0f, 100.0f});
    world.frame();
    EXPECT_EQ(input().TouchPos(), glm::vec2(0.0f, 0.0f));
    EXPECT_EQ(input().TouchPhase(), TouchStatus::PRESSING) << "the second finger's Began is not ours";
}

TEST_F(Input, TheReaderIsASingleInstance) {
    InputManager* first = InputManager::Instance();
    EXPECT_EQ(InputManager::Instance(), first);
    EXPECT_EQ(world.findAll<InputManager>().size(), 1u);
}

} // namespace
