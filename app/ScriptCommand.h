#pragma once
// A session script's commands as the parser hands them to the runner: every word already read,
// every number converted, every keyword an enum. A new command is a struct here, a case in
// ScriptParser.cpp and a case in ScriptRunner.cpp; std::visit refuses to compile a runner that
// misses one.
#include "platform/input/KeyInput.h"

#include <cstdint>
#include <filesystem>
#include <optional>
#include <string>
#include <variant>
#include <vector>

namespace app {

enum class Switch { Off, On };
enum class Finger : std::int64_t { First = 0, Second = 1 };
enum class AdFill { Ready, Empty };

// World units, or design-screen pixels (origin top-left, y down) when `pixels`.
struct Position {
    double x = 0;
    double y = 0;
    bool pixels = false;
    friend bool operator==(const Position&, const Position&) = default;
};

struct Frames {
    std::int64_t count = 0;
    friend bool operator==(const Frames&, const Frames&) = default;
};
struct Wait {
    double seconds = 0;
    friend bool operator==(const Wait&, const Wait&) = default;
};
struct FingerDown {
    Finger finger = Finger::First;
    Position at;
    friend bool operator==(const FingerDown&, const FingerDown&) = default;
};
// The first finger: a second one only goes down and up.
struct FingerMove {
    Position at;
    friend bool operator==(const FingerMove&, const FingerMove&) = default;
};
// Without a position the finger lifts where it is.
struct FingerUp {
    Finger finger = Finger::First;
    std::optional<Position> at;
    friend bool operator==(const FingerUp&, const FingerUp&) = default;
};
struct TouchCancel {
    friend bool operator==(const TouchCancel&, const TouchCancel&) = default;
};
struct Click {
    std::string control;
    friend bool operator==(const Click&, const Click&) = default;
};
struct PressKey {
    plat::KeyChord chord;
    friend bool operator==(const PressKey&, const PressKey&) = default;
};
struct UiBlocker {
    Switch state = Switch::Off;
    friend bool operator==(const UiBlocker&, const UiBlocker&) = default;
};
// Files are resolved against the script's folder when the script is read.
struct Dump {
    std::filesystem::path file;
    friend bool operator==(const Dump&, const Dump&) = default;
};
struct Screenshot {
    std::filesystem::path file;
    friend bool operator==(const Screenshot&, const Screenshot&) = default;
};
struct AdsInterstitial {
    AdFill fill = AdFill::Ready;
    friend bool operator==(const AdsInterstitial&, const AdsInterstitial&) = default;
};
struct AdsRewarded {
    AdFill fill = AdFill::Ready;
    friend bool operator==(const AdsRewarded&, const AdsRewarded&) = default;
};
struct AdsReward {
    friend bool operator==(const AdsReward&, const AdsReward&) = default;
};
struct AdsClose {
    friend bool operator==(const AdsClose&, const AdsClose&) = default;
};
struct AdsPlaceholders {
    friend bool operator==(const AdsPlaceholders&, const AdsPlaceholders&) = default;
};
struct AdsFail {
    int code = 0;
    std::string description;
    friend bool operator==(const AdsFail&, const AdsFail&) = default;
};
struct Network {
    Switch state = Switch::Off;
    friend bool operator==(const Network&, const Network&) = default;
};
struct Editor {
    Switch state = Switch::Off;
    friend bool operator==(const Editor&, const Editor&) = default;
};
struct Pause {
    friend bool operator==(const Pause&, const Pause&) = default;
};
struct Resume {
    friend bool operator==(const Resume&, const Resume&) = default;
};

using ScriptCommand =
    std::variant<Frames, Wait, FingerDown, FingerMove, FingerUp, TouchCancel, Click, PressKey, UiBlocker, Dump,
                 Screenshot, AdsInterstitial, AdsRewarded, AdsReward, AdsClose, AdsPlaceholders, AdsFail, Network,
                 Editor, Pause, Resume>;

// A command with the number of the line it came from, for the messages of its failures.
struct ScriptLine {
    int number = 0;
    ScriptCommand command;
};

using SessionScript = std::vector<ScriptLine>;

struct ScriptError {
    std::string message;
};

} // namespace app
