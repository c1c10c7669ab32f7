#include "app/ScriptParser.h"

#include "platform/engine/ContentFile.h"
#include "platform/engine/Excerpt.h"
#include "utilities/FloatChars.h"

#include <cmath>
#include <functional>
#include <limits>
#include <map>
#include <sstream>

namespace app {

namespace {

using Words = std::vector<std::string>;
using Reader = std::function<ScriptCommand(const Words&)>;

// Why a command's words do not make the command; the loop that knows the line number words it.
struct Malformed {
    std::string why;
};

// Finite only: "inf" would make `wait` run for ever and "nan" compares false everywhere.
std::optional<double> number(std::string_view text) {
    double value = 0;
    auto [end, error] = FloatChars::parse(text.data(), text.data() + text.size(), value);
    if (error != std::errc() || end != text.data() + text.size() || !std::isfinite(value)) {
        return std::nullopt;
    }
    return value;
}

// Whole and within ±limit, so that converting it to an integer cannot overflow.
std::optional<std::int64_t> whole(std::string_view text, double limit) {
    const auto value = number(text);
    if (!value || std::abs(*value) > limit || *value != std::trunc(*value)) {
        return std::nullopt;
    }
    return static_cast<std::int64_t>(*value);
}

// Counts of frames beyond this are no session anyone can run; every whole double up to it is exact.
constexpr double kMaxFrameCount = 9007199254740992.0; // 2^53

void expectCount(const Words& words, std::size_t count, const char* form) {
    if (words.size() != count) {
        throw Malformed{std::string("expected ") + form};
    }
}

template <class Command> Command noArguments(const Words& words, Command command) {
    expectCount(words, 0, "no arguments");
    return command;
}

[[noreturn]] void notA(const char* form, const std::string& word) {
    throw Malformed{std::string("expected ") + form + ", not " + plat::Excerpt::quoted(word)};
}

Frames frames(const Words& words) {
    constexpr const char* form = "a whole number of frames";
    expectCount(words, 1, form);
    const auto count = whole(words[0], kMaxFrameCount);
    if (!count || *count < 0) {
        notA(form, words[0]);
    }
    return {*count};
}

Wait wait(const Words& words) {
    constexpr const char* form = "a number of seconds";
    expectCount(words, 1, form);
    const auto seconds = number(words[0]);
    if (!seconds || *seconds < 0) {
        notA(form, words[0]);
    }
    return {*seconds};
}

// "X Y" in world units, or "X Y px" / "Xpx Ypx" in screen pixels.
std::optional<Position> positionOf(const Words& words) {
    auto stripPx = [](std::string s, bool& px) {
        if (s.size() > 2 && s.ends_with("px")) {
            s.resize(s.size() - 2);
            px = true;
        }
        return s;
    };
    if (words.size() == 3 && words[2] == "px") {
        auto x = number(words[0]), y = number(words[1]);
        return x && y ? std::optional<Position>({*x, *y, true}) : std::nullopt;
    }
    if (words.size() != 2) {
        return std::nullopt;
    }
    bool pxX = false, pxY = false;
    auto x = number(stripPx(words[0], pxX)), y = number(stripPx(words[1], pxY));
    if (!x || !y || pxX != pxY) {
        return std::nullopt;
    }
    return Position{*x, *y, pxX};
}

Position position(const Words& words) {
    if (auto at = positionOf(words)) {
        return *at;
    }
    throw Malformed{"expected a position: X Y (world units), or X Y px (screen pixels)"};
}

template <class Switch> Switch onOff(const Words& words) {
    if (words.size() == 1 && (words[0] == "on" || words[0] == "off")) {
        return words[0] == "on" ? Switch::On : Switch::Off;
    }
    throw Malformed{"expected on or off"};
}

// The words from `from` on, as one text: names and descriptions may have spaces.
std::string restOfLine(const Words& words, std::size_t from) {
    std::string text;
    for (std::size_t i = from; i < words.size(); ++i) {
        text += (i == from ? "" : " ") + words[i];
    }
    return text;
}

Click click(const Words& words) {
    if (words.empty()) {
        throw Malformed{"expected the name of a control"};
    }
    // So that controls named with spaces ("Level 3") can be clicked.
    return {restOfLine(words, 0)};
}

PressKey key(const Words& words) {
    if (words.empty()) {
        throw Malformed{"expected the name of a key (Escape, AC Back, Ctrl+Q, ...)"};
    }
    // Key names may have spaces ("AC Back").
    const std::string name = restOfLine(words, 0);
    const auto chord = plat::KeyChord::parse(name);
    if (!chord) {
        throw Malformed{"there is no key named " + plat::Excerpt::quoted(name)};
    }
    return {*chord};
}

template <class Fill> std::optional<Fill> adFill(const std::string& word) {
    if (word == "ready" || word == "empty") {
        return word == "ready" ? Fill::Ready : Fill::Empty;
    }
    return std::nullopt;
}

// `ads interstitial ready|empty`, `ads rewarded ready|empty`, `ads reward`, `ads close`,
// `ads placeholders`, `ads fail CODE DESCRIPTION...`.
std::optional<ScriptCommand> adsCommand(const Words& words) {
    const std::string what = words.empty() ? "" : words[0];
    if (words.size() == 1 && what == "reward") {
        return AdsReward{};
    }
    if (words.size() == 1 && what == "close") {
        return AdsClose{};
    }
    if (words.size() == 1 && what == "placeholders") {
        return AdsPlaceholders{};
    }
    if (words.size() == 2 && what == "interstitial") {
        return adFill<AdsInterstitial>(words[1]);
    }
    if (words.size() == 2 && what == "rewarded") {
        return adFill<AdsRewarded>(words[1]);
    }
    if (words.size() < 3 || what != "fail") {
        return std::nullopt;
    }
    const auto code = whole(words[1], static_cast<double>(std::numeric_limits<int>::max()));
    return code ? std::optional<ScriptCommand>(AdsFail{static_cast<int>(*code), restOfLine(words, 2)})
                : std::nullopt;
}

ScriptCommand ads(const Words& words) {
    if (auto command = adsCommand(words)) {
        return *command;
    }
    throw Malformed{
        "expected interstitial ready|empty, rewarded ready|empty, reward, close, placeholders, or "
        "fail CODE DESCRIPTION"};
}

// `down X Y` for the first finger, `down2 X Y` for the second.
Reader fingerDown(Finger finger) {
    return [finger](const Words& words) { return FingerDown{finger, position(words)}; };
}

// `up X Y` lifts the first finger there; `up2` lifts the second where it is.
FingerUp up(const Words& words) {
    return {Finger::First, position(words)};
}

FingerUp up2(const Words& words) {
    return noArguments(words, FingerUp{Finger::Second, std::nullopt});
}

// Each command's reader, by the command's name.
std::map<std::string, Reader> readers(const std::filesystem::path& baseDir) {
    const auto file = [baseDir](const Words& words) {
        expectCount(words, 1, "a file name");
        return baseDir / words[0];
    };
    return {
        {"frames", frames},
        {"wait", wait},
        {"down", fingerDown(Finger::First)},
        {"move", [](const Words& w) { return FingerMove{position(w)}; }},
        {"up", up},
        {"down2", fingerDown(Finger::Second)},
        {"up2", up2},
        {"cancel", [](const Words& w) { return noArguments(w, TouchCancel{}); }},
        {"click", click},
        {"key", key},
        {"ui", onOff<UiBlocker>},
        {"dump", [file](const Words& w) { return Dump{{file(w)}}; }},
        {"screenshot", [file](const Words& w) { return Screenshot{{file(w)}}; }},
        {"ads", ads},
        {"network", onOff<Network>},
        {"editor", onOff<Editor>},
        {"pause", [](const Words& w) { return noArguments(w, Pause{}); }},
        {"resume", [](const Words& w) { return noArguments(w, Resume{}); }},
    };
}

// The line's words, the comment left out.
Words split(std::string line) {
    if (const auto hash = line.find('#'); hash != std::string::npos) {
        line.erase(hash);
    }
    std::istringstream in(line);
    Words words;
    for (std::string word; in >> word;) {
        words.push_back(word);
    }
    return words;
}

ScriptError lineError(int number, const std::string& problem) {
    return {"line " + std::to_string(number) + ": " + problem};
}

} // namespace

std::variant<SessionScript, ScriptError> ScriptParser::parse(const std::string& text,
                                                             const std::filesystem::path& baseDir) {
    const std::map<std::string, Reader> table = readers(baseDir);
    SessionScript script;
    std::istringstream in(text);
    std::string raw;
    for (int number = 1; std::getline(in, raw); ++number) {
        Words words = split(raw);
        if (words.empty()) {
            continue;
        }
        const std::string command = words.front();
        words.erase(words.begin());
        const auto reader = table.find(command);
        if (reader == table.end()) {
            return lineError(number, "unknown command " + plat::Excerpt::quoted(command));
        }
        try {
            script.push_back({number, reader->second(words)});
        } catch (const Malformed& malformed) {
            return lineError(number, command + ": " + malformed.why);
        }
    }
    return script;
}

std::variant<SessionScript, ScriptError> ScriptParser::load(const std::filesystem::path& file) {
    try {
        return parse(plat::ContentFile::read(file, plat::ContentFile::kScriptBytes), file.parent_path());
    } catch (const plat::ContentError& error) {
        return ScriptError{std::string("cannot read the script: ") + error.what()};
    }
}

} // namespace app
