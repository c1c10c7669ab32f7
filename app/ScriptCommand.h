#pragma once
// A session script's commands as the parser hands them to the runner: every word already read,
// every number converted, every keyword an enum (a command that only switches something is an
// enum itself). A new command is a type here, a case in ScriptParser.cpp and a case in
// ScriptRunner.cpp; std::visit refuses to compile a runner that misses one.
#include "platform/input/KeyInput.h"

#include <cstdint>
#include <filesystem>
#include <optional>
#include <string>
#include <variant>
#include <vector>

namespace app {

enum class Finger : std::int64_t { First = 0, Second = 1 };

// World units, or design-screen pixels (origin top-left, y down) when `pixels`.
struct Position {
    double x = 0;
    double y = 0;
    bool pixels = false;
    friend bool operator==(const Position&, const Position&) = default;
};

// A command without words: one is as good as another.
struct NoArguments {
    friend bool operator==(const NoArguments&, const NoArguments&) = default;
};

// A command that writes a file, resolved against the script's folder when the script is read.
struct WritesFile {
    std::filesystem::path file;
    friend bool operator==(const WritesFile&, const WritesFile&) = default;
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
struct TouchCancel : NoArguments {};
struct Click {
    std::string control;
    friend bool operator==(const Click&, const Click&) = default;
};
struct PressKey {
    plat::KeyChord chord;
    friend bool operator==(const PressKey&, const PressKey&) = default;
};
enum class UiBlocker { Off, On };
struct Dump : WritesFile {};
struct Screenshot : WritesFile {};
enum class AdsInterstitial { Ready, Empty };
enum class AdsRewarded { Ready, Empty };
struct AdsReward : NoArguments {};
struct AdsClose : NoArguments {};
struct AdsPlaceholders : NoArguments {};
struct AdsFail {
    int code = 0;
    std::string description;
    friend bool operator==(const AdsFail&, const AdsFail&) = default;
};
enum class Network { Off, On };
enum class Editor { Off, On };
struct Pause : NoArguments {};
struct Resume : NoArguments {};

using ScriptCommand =
    std::variant<Frames, Wait, FingerDown, FingerMove, FingerUp, TouchCancel, Click, PressKey, UiBlocker,
                 Dump, Screenshot, AdsInterstitial, AdsRewarded, AdsReward, AdsClose, AdsPlaceholders,
                 AdsFail, Network, Editor, Pause, Resume>;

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
