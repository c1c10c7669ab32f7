/*
 * Collects key presses between frames and publishes them one frame at a time. SDL events and
 * scripted presses both append to pending_; the Events hook then moves that list into presses_,
 * which pressed() searches. KeyChord converts between a chord and its text, with parse() and
 * name() sharing one modifier table.
 */
#include "platform/input/KeyInput.h"

#include "platform/engine/World.h"

#include <SDL.h>

#include <algorithm>
#include <array>
#include <cctype>
#include <utility>

namespace plat {

namespace {

struct ModifierName {
    const char* name;
    KeyChord::Modifier bit;
};

// The order of KeyChord::name().
constexpr std::array<ModifierName, 3> kModifiers{
    {{"Ctrl", KeyChord::Ctrl}, {"Shift", KeyChord::Shift}, {"Alt", KeyChord::Alt}}};

// tolower() is undefined for a negative char, hence the casts.
bool sameWord(std::string_view a, std::string_view b) {
    return a.size() == b.size() && std::equal(a.begin(), a.end(), b.begin(), [](char x, char y) {
               return std::tolower(static_cast<unsigned char>(x)) ==
                      std::tolower(static_cast<unsigned char>(y));
           });
}

// SDL's masks cover the left and right key alike, and lock keys such as Caps Lock are dropped, so
// they cannot spoil an exact match.
std::uint8_t modifiersOf(Uint16 held) {
    std::uint8_t bits = KeyChord::None;
    if ((held & KMOD_CTRL) != 0) {
        bits |= KeyChord::Ctrl;
    }
    if ((held & KMOD_SHIFT) != 0) {
        bits |= KeyChord::Shift;
    }
    if ((held & KMOD_ALT) != 0) {
        bits |= KeyChord::Alt;
    }
    return bits;
}

} // namespace

std::optional<KeyChord> KeyChord::parse(std::string_view name) {
    KeyChord chord;
    // "+" alone (or a trailing "+") is the plus key itself, not an empty modifier list.
    for (auto plus = name.find('+'); plus != std::string_view::npos && plus + 1 < name.size();
         plus = name.find('+')) {
        const std::string_view word = name.substr(0, plus);
        const auto* modifier = std::find_if(kModifiers.begin(), kModifiers.end(),
                                            [&](const ModifierName& m) { return sameWord(word, m.name); });
        // A '+' that follows no modifier belongs to the key's name: "Ctrl+Keypad +/-" sheds "Ctrl"
        // and looks up "Keypad +/-" whole.
        if (modifier == kModifiers.end()) {
            break;
        }
        chord.modifiers |= modifier->bit;
        name.remove_prefix(plus + 1);
    }
    // The scancode table is SDL's own and needs no SDL_Init: scripts are checked before it.
    chord.scancode = SDL_GetScancodeFromName(std::string(name).c_str());
    if (chord.scancode == SDL_SCANCODE_UNKNOWN) {
        return std::nullopt;
    }
    return chord;
}

// Modifiers come out in table order, whatever order was parsed: "alt+ctrl+q" returns as
// "Ctrl+Alt+Q".
std::string KeyChord::name() const {
    std::string text;
    for (const ModifierName& m : kModifiers) {
        if ((modifiers & m.bit) != 0) {
            text += std::string(m.name) + "+";
        }
    }
    return text + SDL_GetScancodeName(static_cast<SDL_Scancode>(scancode));
}

KeyInput::KeyInput(World& world) : hook_(world, FramePhase::Events, [this] { beginFrame(); }) {}

bool KeyInput::pressed(const KeyChord& chord) const {
    return std::find(presses_.begin(), presses_.end(), chord) != presses_.end();
}

void KeyInput::press(const KeyChord& chord) {
    pending_.push_back(chord);
}

bool KeyInput::handleSdlEvent(const SDL_Event& event) {
    if (event.type != SDL_KEYDOWN) {
        return false;
    }
    // A held key repeats; one press is one request (one panel closed, not all of them).
    if (event.key.repeat == 0) {
        press({static_cast<int>(event.key.keysym.scancode), modifiersOf(event.key.keysym.mod)});
    }
    // A repeat is not queued but still counts as handled.
    return true;
}

void KeyInput::beginFrame() {
    // Replaces the old presses rather than adding to them, and leaves pending_ empty for the next
    // frame.
    presses_ = std::exchange(pending_, {});
}

} // namespace plat
