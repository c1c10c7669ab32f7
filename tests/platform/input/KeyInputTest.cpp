/*
 * Chord names are parsed and written back first, then key presses go into KeyInput, either through
 * press() or as SDL events, and are read back after world frames have run. Input is queued, so
 * each test feeds it, runs a frame and only then looks, and a second frame clears what the first
 * one showed. The last test does the same with mouse wheel events on TouchInput.
 */
#include "platform/input/KeyInput.h"
#include "platform/input/TouchInput.h"
#include "tests/support/TestWorld.h"

#include <SDL.h>

namespace {

using plat::KeyChord;
using plat::KeyInput;

// A chord of nullopt marks a name that parse() must reject, and its written text is then never
// compared.
struct ChordName {
    const char* name;
    std::optional<KeyChord> chord;
    const char* written; // how name() writes it back
};

class KeyChordNames : public ::testing::TestWithParam<ChordName> {};

TEST_P(KeyChordNames, ParseAndWriteBack) {
    const std::optional<KeyChord> chord = KeyChord::parse(GetParam().name);
    EXPECT_EQ(chord, GetParam().chord);
    if (chord) {
        EXPECT_EQ(chord->name(), GetParam().written);
    }
}

// Parsing ignores the case of "ctrl", while writing back uses a fixed spelling and modifier order:
// "Alt+Shift+Left" returns as "Shift+Alt+Left". A modifier with no key after it, as in "Ctrl+", is
// rejected as a whole.
INSTANTIATE_TEST_SUITE_P(
    Input, KeyChordNames,
    ::testing::Values(ChordName{"Escape", KeyChord{SDL_SCANCODE_ESCAPE}, "Escape"},
                      ChordName{"AC Back", KeyChord{SDL_SCANCODE_AC_BACK}, "AC Back"},
                      ChordName{"ctrl+q", KeyChord{SDL_SCANCODE_Q, KeyChord::Ctrl}, "Ctrl+Q"},
                      ChordName{"Alt+Shift+Left",
                                KeyChord{SDL_SCANCODE_LEFT, KeyChord::Shift | KeyChord::Alt},
                                "Shift+Alt+Left"},
                      ChordName{"Ctrl+=", KeyChord{SDL_SCANCODE_EQUALS, KeyChord::Ctrl}, "Ctrl+="},
                      ChordName{"Ctrl+", std::nullopt, ""}, ChordName{"Hyper+Q", std::nullopt, ""},
                      ChordName{"Nope", std::nullopt, ""}, ChordName{"", std::nullopt, ""}),
    [](const auto& info) {
        // Test names may hold only letters, digits and underscores, and must be unique. The index
        // takes care of the second: "Ctrl+=" becomes "4_Ctrl__" and the empty name "8_".
        std::string name;
        for (const char c : std::string(info.param.name)) {
            // std::isalnum is undefined for negative values, which a plain char can have, hence
            // the cast.
            name += std::isalnum(static_cast<unsigned char>(c)) != 0 ? c : '_';
        }
        return std::to_string(info.index) + "_" + name;
    });

SDL_Event keyDown(SDL_Scancode scancode, Uint16 modifiers, Uint8 repeat = 0) {
    SDL_Event event{};
    event.type = SDL_KEYDOWN;
    event.key.keysym.scancode = scancode;
    event.key.keysym.mod = modifiers;
    event.key.repeat = repeat;
    return event;
}

class KeyInputTest : public kyrtest::TestWorld {
protected:
    KeyInput& keys = world.require<KeyInput>();
};

TEST_F(KeyInputTest, APressIsSeenByTheNextFrameOnly) {
    const KeyChord escape{SDL_SCANCODE_ESCAPE};
    keys.press(escape);
    EXPECT_FALSE(keys.pressed(escape)) << "not before the frame";
    frames(1);
    EXPECT_TRUE(keys.pressed(escape));
    frames(1);
    EXPECT_FALSE(keys.pressed(escape));
}

TEST_F(KeyInputTest, SdlKeyDownsCountWithTheirModifiersAndWithoutRepeats) {
    EXPECT_TRUE(keys.handleSdlEvent(keyDown(SDL_SCANCODE_Q, KMOD_RCTRL | KMOD_NUM)));
    // A repeat is reported as handled, yet adds no press: only Ctrl+Q is listed after the frame.
    EXPECT_TRUE(keys.handleSdlEvent(keyDown(SDL_SCANCODE_ESCAPE, KMOD_NONE, 1)));
    SDL_Event up = keyDown(SDL_SCANCODE_A, KMOD_NONE);
    up.type = SDL_KEYUP;
    EXPECT_FALSE(keys.handleSdlEvent(up));
    frames(1);
    // The inner parentheses keep the comma of the chord from splitting the macro's arguments. The
    // right Ctrl key counts as Ctrl, and Num Lock leaves no trace in the chord.
    EXPECT_EQ(keys.presses(), std::vector<KeyChord>{(KeyChord{SDL_SCANCODE_Q, KeyChord::Ctrl})});
    EXPECT_FALSE(keys.pressed(KeyChord{SDL_SCANCODE_Q})) << "Q alone is another chord";
}

TEST_F(KeyInputTest, AFlippedWheelTurnsTheSameWayForTheGame) {
    auto& input = world.require<plat::TouchInput>();
    SDL_Event wheel{};
    wheel.type = SDL_MOUSEWHEEL;
    wheel.wheel.preciseY = 1.5f;
    wheel.wheel.direction = SDL_MOUSEWHEEL_FLIPPED;
    EXPECT_TRUE(input.handleSdlEvent(wheel));
    wheel.wheel.direction = SDL_MOUSEWHEEL_NORMAL;
    wheel.wheel.preciseY = 0.5f;
    input.handleSdlEvent(wheel);
    frames(1);
    // Turns within one frame add up, the flipped one with its sign reversed: -1.5 + 0.5 = -1.0.
    EXPECT_EQ(input.wheel(), -1.0f);
    frames(1);
    EXPECT_EQ(input.wheel(), 0.0f) << "seen by one frame";
}

} // namespace
