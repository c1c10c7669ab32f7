/*
 * Finger, mouse and SDL touch events are fed to TouchInput, and the touches listed by the
 * following frames are compared with what each frame should show. Changes wait in a queue until a
 * frame runs, so every check comes after one, except those that prove the waiting or the starting
 * state. The phase rules are a table of steps run by one parameterized test; the fixture tests
 * after it cover the mapping of SDL events, screen scaling and the pointer position.
 */
#include "platform/input/TouchInput.h"
#include "tests/support/TestWorld.h"

#include <SDL.h>

#include <functional>
#include <ostream>

namespace plat {
// It lives in the namespace of Touch so that argument-dependent lookup finds it when GoogleTest
// prints a failed comparison. The phase's numeric value indexes the table, so the names must stay
// in the order of the TouchPhase enumerators, with one for each.
std::ostream& operator<<(std::ostream& out, const Touch& t) {
    static const char* const kPhases[] = {"Began", "Moved", "Stationary", "Ended", "Canceled"};
    return out << "{finger " << t.fingerId << " at (" << t.position.x << ", " << t.position.y << ") "
               << kPhases[static_cast<int>(t.phase)] << "}";
}
} // namespace plat

namespace {

using plat::Touch;
using plat::TouchInput;
using enum plat::TouchPhase;

// What happens before one frame, and the touches that frame lists.
struct Step {
    std::function<void(TouchInput&)> before;
    // The whole list is compared, so order, position and phase all count, and an empty list means
    // that no touch may be left.
    std::vector<Touch> listed;
};

struct PhaseCase {
    const char* name;
    std::vector<Step> steps;
};

// TestWorld already brings the GoogleTest base class, so only the parameter interface is added;
// TestWithParam would bring in a second one.
class TouchPhases : public kyrtest::TestWorld, public ::testing::WithParamInterface<PhaseCase> {};

TEST_P(TouchPhases, FollowTheFrameRules) {
    TouchInput& input = world.require<TouchInput>();
    int frame = 0;
    for (const Step& step : GetParam().steps) {
        step.before(input);
        world.frame();
        EXPECT_EQ(input.touches(), step.listed) << "frame " << ++frame;
    }
}

// The two places differ in both coordinates, so a touch left at its old place cannot pass for a
// moved one.
const glm::vec2 kA{100, 200};
const glm::vec2 kB{150, 260};
// The cases below copy this and the two places while they are initialized, so all three must be
// defined before the table.
auto nothing = [](TouchInput&) {};

// Each inner pair is one frame: the input before it and the touches it lists. A move to the place
// where the finger already is leaves it Stationary, as the last step of the second case shows.
// Touches keep the order in which they went down, so finger 7 stands before finger 2.
const PhaseCase kPhaseCases[] = {
    {"HeldFingerTurnsStationary",
     {{[](TouchInput& in) { in.down(1, kA); }, {{1, kA, Began}}},
      {nothing, {{1, kA, Stationary}}},
      {nothing, {{1, kA, Stationary}}}}},
    {"MovedForOneFrameThenStationary",
     {{[](TouchInput& in) { in.down(1, kA); }, {{1, kA, Began}}},
      {[](TouchInput& in) { in.move(1, kB); }, {{1, kB, Moved}}},
      {nothing, {{1, kB, Stationary}}},
      {[](TouchInput& in) { in.move(1, kB); }, {{1, kB, Stationary}}}}},
    {"EndedIsListedInItsFrameOnly",
     {{[](TouchInput& in) { in.down(1, kA); }, {{1, kA, Began}}},
      {[](TouchInput& in) { in.up(1, kB); }, {{1, kB, Ended}}},
      {nothing, {}}}},
    {"CanceledIsListedInItsFrameOnly",
     {{[](TouchInput& in) { in.down(1, kA); }, {{1, kA, Began}}},
      {[](TouchInput& in) { in.cancel(1); }, {{1, kA, Canceled}}},
      {nothing, {}}}},
    {"TapInOneFrameBeginsThenEnds",
     {{[](TouchInput& in) {
           // Both changes arrive before one frame, but a touch shows one phase per frame. Began is
           // listed first and Ended waits for the next frame, so a quick tap is not lost.
           in.down(1, kA);
           in.up(1);
       },
       {{1, kA, Began}}},
      {nothing, {{1, kA, Ended}}},
      {nothing, {}}}},
    {"MovingInTheFirstFrameStaysBegan",
     {{[](TouchInput& in) {
           // The position is updated at once while the phase stays Began, so a reader still sees
           // the touch start.
           in.down(1, kA);
           in.move(1, kB);
       },
       {{1, kB, Began}}}}},
    {"FingerDownAgainInItsEndFrameWaitsAFrame",
     {{[](TouchInput& in) { in.down(1, kA); }, {{1, kA, Began}}},
      {[](TouchInput& in) {
           // The old touch ends at kA, since up() without a position keeps the last one. The new
           // touch with the same id waits a frame, and its move is folded in, so it begins at kA
           // and not at kB, where it went down.
           in.up(1);
           in.down(1, kB);
           in.move(1, kA);
       },
       {{1, kA, Ended}}},
      {nothing, {{1, kA, Began}}}}},
    {"TwoFingersListedInTheOrderTheyWentDown",
     {{[](TouchInput& in) { in.down(7, kA); }, {{7, kA, Began}}},
      {[](TouchInput& in) { in.down(2, kB); }, {{7, kA, Stationary}, {2, kB, Began}}},
      {[](TouchInput& in) { in.up(7); }, {{7, kA, Ended}, {2, kB, Stationary}}},
      {nothing, {{2, kB, Stationary}}}}},
    {"StrayChangesOfUnknownFingersAreDropped",
     {{[](TouchInput& in) {
           in.move(3, kA);
           in.up(4, kA);
           in.cancel(5);
       },
       {}}}},
};

INSTANTIATE_TEST_SUITE_P(TouchInput, TouchPhases, ::testing::ValuesIn(kPhaseCases),
                         [](const auto& info) { return std::string(info.param.name); });

class TouchInputTest : public kyrtest::TestWorld {
protected:
    TouchInput& input = world.require<TouchInput>();

    // Zero in which stands for a real mouse here; SDL_TOUCH_MOUSEID is passed to imitate a mouse
    // event that SDL makes out of a touch.
    static SDL_Event mouseButton(Uint32 type, int x, int y, Uint8 button = SDL_BUTTON_LEFT,
                                 Uint32 which = 0) {
        SDL_Event e{};
        e.type = type;
        e.button.button = button;
        e.button.x = x;
        e.button.y = y;
        e.button.which = which;
        return e;
    }
    static SDL_Event mouseMotion(int x, int y, Uint32 which = 0) {
        SDL_Event e{};
        e.type = SDL_MOUSEMOTION;
        e.motion.x = x;
        e.motion.y = y;
        e.motion.which = which;
        return e;
    }
    // SDL gives finger positions as fractions of the window, so x and y run from 0 to 1, unlike
    // the pixels of the mouse events.
    static SDL_Event finger(Uint32 type, SDL_FingerID id, float x, float y, SDL_TouchID device = 1) {
        SDL_Event e{};
        e.type = type;
        e.tfinger.touchId = device;
        e.tfinger.fingerId = id;
        e.tfinger.x = x;
        e.tfinger.y = y;
        return e;
    }
};

TEST_F(TouchInputTest, ChangesWaitForTheNextFrame) {
    input.down(1, kA);
    EXPECT_EQ(input.touchCount(), 0);
    world.frame();
    // The assertion stops the test here if nothing is listed, because touch(0) needs an entry.
    ASSERT_EQ(input.touchCount(), 1);
    EXPECT_EQ(input.touch(0), (Touch{1, kA, Began}));
}

TEST_F(TouchInputTest, LeftMouseButtonIsATouch) {
    EXPECT_TRUE(input.handleSdlEvent(mouseButton(SDL_MOUSEBUTTONDOWN, 100, 200)));
    world.frame();
    EXPECT_EQ(input.touches(), (std::vector<Touch>{{TouchInput::kMouseFingerId, {100, 200}, Began}}));

    // Motion counts as a touch move only because the left button is still held from the step
    // above.
    input.handleSdlEvent(mouseMotion(120, 230));
    world.frame();
    EXPECT_EQ(input.touches(), (std::vector<Touch>{{TouchInput::kMouseFingerId, {120, 230}, Moved}}));

    // The right button is no touch: its clicks are listed apart, for one frame.
    EXPECT_TRUE(input.handleSdlEvent(mouseButton(SDL_MOUSEBUTTONDOWN, 5, 5, SDL_BUTTON_RIGHT)));
    // The release has a place of its own, (125, 240), and the ended touch takes it rather than the
    // last motion's (120, 230).
    input.handleSdlEvent(mouseButton(SDL_MOUSEBUTTONUP, 125, 240));
    world.frame();
    EXPECT_EQ(input.touches(), (std::vector<Touch>{{TouchInput::kMouseFingerId, {125, 240}, Ended}}));
    EXPECT_EQ(input.rightClicks(), (std::vector<glm::vec2>{{5, 5}}));

    input.handleSdlEvent(mouseMotion(300, 300));
    world.frame();
    EXPECT_EQ(input.touchCount(), 0) << "moving without the button touches nothing";
    EXPECT_EQ(input.pointerPosition(), glm::vec2(300, 300));
    EXPECT_TRUE(input.rightClicks().empty());
}

TEST_F(TouchInputTest, FingerEventsScaleToTheScreenAndTheMouseIsNotCountedTwice) {
    input.handleSdlEvent(finger(SDL_FINGERDOWN, 9, 0.5f, 0.25f));
    // SDL marks a touch made from the mouse with SDL_MOUSE_TOUCHID, and a mouse event made from a
    // touch with SDL_TOUCH_MOUSEID. Both are dropped, otherwise one contact would be listed twice.
    input.handleSdlEvent(finger(SDL_FINGERDOWN, 1, 0.1f, 0.1f, SDL_MOUSE_TOUCHID));
    input.handleSdlEvent(mouseButton(SDL_MOUSEBUTTONDOWN, 360, 320, SDL_BUTTON_LEFT, SDL_TOUCH_MOUSEID));
    world.frame();
    // With the 720 x 1280 screen, 0.5 * 720 = 360 and 0.25 * 1280 = 320.
    EXPECT_EQ(input.touches(), (std::vector<Touch>{{9, {360, 320}, Began}}));

    input.handleSdlEvent(finger(SDL_FINGERMOTION, 9, 0.25f, 0.5f));
    world.frame();
    EXPECT_EQ(input.touches(), (std::vector<Touch>{{9, {180, 640}, Moved}}));
    input.handleSdlEvent(finger(SDL_FINGERUP, 9, 0.25f, 0.5f));
    world.frame();
    EXPECT_EQ(input.touches(), (std::vector<Touch>{{9, {180, 640}, Ended}}));

    input.setScreenSize({100, 200});
    input.handleSdlEvent(finger(SDL_FINGERDOWN, 4, 0.5f, 0.5f));
    world.frame();
    // The new size applies to later events: 0.5 * 100 = 50 and 0.5 * 200 = 100. Finger 9 has left
    // the list by now, so finger 4 is the first touch.
    EXPECT_EQ(input.touch(0).position, glm::vec2(50, 100));
}

TEST_F(TouchInputTest, PointerIsTheFirstTouchOrWhereThePointerWasLast) {
    EXPECT_EQ(input.pointerPosition(), glm::vec2(0, 0));
    input.handleSdlEvent(mouseMotion(40, 50));
    world.frame();
    EXPECT_EQ(input.pointerPosition(), glm::vec2(40, 50));

    input.down(3, kA);
    input.down(4, kB);
    world.frame();
    EXPECT_EQ(input.pointerPosition(), kA);
    input.up(3, {10, 20});
    world.frame();
    EXPECT_EQ(input.pointerPosition(), glm::vec2(10, 20)) << "the ended touch is still the first one";
    world.frame();
    // Finger 3 was listed as Ended for one frame and is gone, which makes finger 4 the first
    // touch.
    EXPECT_EQ(input.pointerPosition(), kB);
    input.up(4);
    // The first frame lists the end of finger 4 and the second lists nothing, so the pointer now
    // rests on the remembered place.
    frames(2);
    EXPECT_EQ(input.pointerPosition(), kB);
}

} // namespace
