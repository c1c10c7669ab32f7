/*
 * Runs script commands one at a time against a test world and checks two things: how many frames a
 * command moves the clock, and which message comes back when the world lacks what the command
 * needs. Both tests read the clock through the same fixture, whose runner drives the world that
 * the base class holds.
 */
#include "app/ScriptRunner.h"
#include "tests/support/TestWorld.h"

#include <SDL.h>

namespace {

using namespace app;

class ScriptRunnerTest : public kyrtest::TestWorld {
protected:
    std::uint64_t frame() const { return world.time().frameCount; }

    ScriptRunner runner{world, [] { return nlohmann::json::object(); }};
};

// Scripts replay byte for byte only if every command moves the clock exactly as the guide says.
TEST_F(ScriptRunnerTest, EachCommandAdvancesTheFramesItShould) {
    const std::pair<ScriptCommand, std::uint64_t> table[] = {
        {Wait{0.1}, 6},
        {Frames{3}, 3},
        {Frames{0}, 0},
        {Wait{1}, 60},
        {Wait{0.5}, 30},
        {Wait{0}, 0},
        {FingerDown{Finger::First, {10, 20, true}}, 1},
        {FingerMove{{30, 40, true}}, 1},
        {FingerUp{Finger::First, Position{30, 40, true}}, 1},
        {FingerDown{Finger::Second, {50, 60, true}}, 1},
        {FingerUp{Finger::Second, std::nullopt}, 1},
        {TouchCancel{}, 1},
        {PressKey{plat::KeyChord{SDL_SCANCODE_ESCAPE}}, 1},
        {UiBlocker::On, 0},
        {UiBlocker::Off, 0},
        {Network::Off, 0},
        {Editor::On, 0},
        {Pause{}, 0},
        {Resume{}, 0},
    };
    for (std::size_t i = 0; i < std::size(table); ++i) {
        // The cases share one world, so the count is not reset between them and each is measured
        // as a difference. At 60 frames a second, `Wait{0.1}` must add 6.
        const std::uint64_t before = frame();
        ASSERT_EQ(runner.run(table[i].first), std::nullopt) << "case " << i;
        EXPECT_EQ(frame() - before, table[i].second) << "case " << i;
    }
}

TEST_F(ScriptRunnerTest, WhatTheWorldLacksStopsTheCommandBeforeItsFrame) {
    EXPECT_EQ(runner.run(FingerDown{Finger::First, {0, 1.2, false}}),
              "there is no main camera to place world units on the screen (use px)");
    EXPECT_EQ(runner.run(FingerUp{Finger::First, Position{0, 1.2, false}}),
              "there is no main camera to place world units on the screen (use px)");
    EXPECT_EQ(runner.run(AdsReward{}), "this run has no local ad network");
    // Three refusals in a row leave the clock at its starting zero.
    EXPECT_EQ(frame(), 0u);
}

} // namespace
