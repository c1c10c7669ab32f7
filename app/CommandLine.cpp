#include "app/CommandLine.h"

#include "app/ToolboxDemo.h"
#include "platform/engine/Excerpt.h"

#include <algorithm>
#include <charconv>

namespace app {

namespace {

struct Flag {
    const char* value; // nullptr for a switch
    const char* help;
};

// Order here is the order of --help.
const std::vector<std::pair<std::string, Flag>>& flags() {
    static const std::vector<std::pair<std::string, Flag>> list = {
        {"--headless", {nullptr, "run without a window, on a fixed 1/60 s step"}},
        {"--no-sound",
         {nullptr, "open no audio device: the game plays silently (the sound settings stay as they are)"}},
        {"--frames", {"N", "run N frames (in a window: N presented frames), then exit"}},
        {"--script",
         {"FILE", "play the session script FILE, headless or in the window (see docs/session-scripts.md)"}},
        {"--stats",
         {"FILE",
          "write each frame's CPU time, present time and what it drew to FILE, with a summary at exit"}},
        {"--renderer",
         {"NAME",
          "what draws the window: auto, software or opengl (default: auto, by what the machine offers)"}},
        {"--window-size",
         {"WxH", "the window's size in pixels (default 450x800); headless, the pictures' (720x1280)"}},
        {"--log", {"FILE", "write the debug log to FILE (default: kyrron.log in the data directory)"}},
        {"--verbose", {nullptr, "echo the debug log on the terminal too"}},
        {"--level", {"N", "play level N, unlocked for this run only (the saved progress stays as it was)"}},
        {"--events",
         {"FILE",
          "append every analytics event sent, one JSON object a line (default: in the data directory)"}},
        {"--remote-config", {"FILE", "serve the remote configuration values of this JSON file"}},
        {"--ads-app-key", {"KEY", "the ad network's application key (default: the build's)"}},
        {"--time-host", {"HOST", "host (and :port) of the network-time service (default: none reachable)"}},
        {"--culture",
         {"LOCALE",
          "read and order numbers and names as this installed locale does (default: the environment's)"}},
        {"--data-dir",
         {"DIR", "where saved progress and settings live (default: the user's data directory)"}},
        {"--content", {"DIR", "the game's content folder (default: the one built with the game)"}},
        {"--demo", {"NAME", "show a demo scene instead of the game: toolbox (the framework's toolbox)"}},
        {"--edit", {"N", "open level N in the level editor (one past the last level: a new level)"}},
        {"--autoplay", {nullptr, "play the levels one after another with the level solver's strokes"}},
        {"--help", {nullptr, "show this text"}},
    };
    return list;
}

std::optional<long long> parseCount(const std::string& text) {
    long long value = 0;
    auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
    if (error != std::errc() || end != text.data() + text.size() || value < 0) {
        return std::nullopt;
    }
    return value;
}

// "WxH", each side from 1 to 16384 pixels.
std::optional<glm::ivec2> parseSize(const std::string& text) {
    const std::size_t x = text.find('x');
    if (x == std::string::npos) {
        return std::nullopt;
    }
    const auto width = parseCount(text.substr(0, x));
    const auto height = parseCount(text.substr(x + 1));
    auto fits = [](const std::optional<long long>& side) { return side && *side >= 1 && *side <= 16384; };
    if (!fits(width) || !fits(height)) {
        return std::nullopt;
    }
    return glm::ivec2(static_cast<int>(*width), static_cast<int>(*height));
}

std::optional<std::string> applyDisplay(AppOptions& options, const std::string& flag,
                                        const std::string& value) {
    if (flag == "--stats") {
        options.statsFile = value;
    } else if (flag == "--renderer") {
        const auto backend = plat::windowBackendNamed(value);
        if (!backend) {
            return "--renderer takes auto, software or opengl, not " + plat::Excerpt::quoted(value);
        }
        options.renderer = *backend;
    } else if (flag == "--window-size") {
        options.windowSize = parseSize(value);
        if (!options.windowSize) {
            return "--window-size takes a size written WxH in pixels (800x1400, say), not " +
                   plat::Excerpt::quoted(value);
        }
    }
    return std::nullopt;
}

std::optional<std::string> apply(AppOptions& options, const std::string& flag, const std::string& value) {
    if (flag == "--headless") {
        options.headless = true;
    } else if (flag == "--no-sound") {
        options.noSound = true;
    } else if (flag == "--help") {
        options.help = true;
    } else if (flag == "--verbose") {
        options.verbose = true;
    } else if (flag == "--autoplay") {
        options.autoplay = true;
    } else if (flag == "--edit") {
        const auto level = parseCount(value);
        if (!level || *level < 1 || *level > 1000000) {
            return "--edit takes a level number (1 or more), not \"" + value + "\"";
        }
        options.edit = static_cast<int>(*level);
    } else if (flag == "--frames") {
        options.frames = parseCount(value);
        if (!options.frames) {
            return "--frames takes a whole number of frames (0 or more), not " + plat::Excerpt::quoted(value);
        }
    } else if (flag == "--level") {
        const auto level = parseCount(value);
        if (!level || *level < 1 || *level > 1000000) {
            return "--level takes a level number (1 or more), not " + plat::Excerpt::quoted(value);
        }
        options.level = static_cast<int>(*level);
    } else if (flag == "--script") {
        options.script = value;
    } else if (flag == "--log") {
        options.logFile = value;
    } else if (flag == "--events") {
        options.eventsFile = value;
    } else if (flag == "--remote-config") {
        options.remoteConfig = value;
    } else if (flag == "--ads-app-key") {
        if (value.empty()) {
            return std::string("--ads-app-key takes a key, not an empty text");
        }
        options.adsAppKey = value;
    } else if (flag == "--time-host") {
        if (value.empty() || value.find_first_of("/?#@ ") != std::string::npos) {
            return "--time-host takes a host name, optionally with :port, not " +
                   plat::Excerpt::quoted(value);
        }
        options.timeHost = value;
    } else if (flag == "--culture") {
        options.culture = Culture::fromLocaleName(value);
        if (!options.culture) {
            return "--culture takes the name of an installed locale (see locale -a), not " +
                   plat::Excerpt::quoted(value);
        }
    } else if (flag == "--data-dir") {
        options.dataDir = value;
    } else if (flag == "--content") {
        options.contentDir = value;
    } else if (flag == "--demo") {
        if (value != ToolboxDemo::kName) {
            return "--demo takes the name of a demo (" + std::string(ToolboxDemo::kName) + "), not " +
                   plat::Excerpt::quoted(value);
        }
        options.demo = value;
    } else {
        return applyDisplay(options, flag, value);
    }
    return std::nullopt;
}

std::optional<std::string> checkCombination(const AppOptions& options) {
    if (options.help) {
        return std::nullopt;
    }
    if ((options.edit ? 1 : 0) + (options.autoplay ? 1 : 0) + (options.demo ? 1 : 0) > 1) {
        return "--edit, --autoplay and --demo each choose what runs: give one of them";
    }
    if (options.script && options.frames) {
        return "--script and --frames do not go together (a script says how many frames it runs)";
    }
    if (options.headless && !options.script && !options.frames) {
        // Without either a headless run would end before its first frame, having shown nothing.
        return "--headless needs --frames N or --script FILE";
    }
    return std::nullopt;
}

} // namespace

std::variant<AppOptions, CommandLineError> CommandLine::parse(const std::vector<std::string>& args) {
    AppOptions options;
    for (std::size_t i = 0; i < args.size(); ++i) {
        const std::string& arg = args[i];
        auto it = std::find_if(flags().begin(), flags().end(), [&](const auto& f) { return f.first == arg; });
        if (it == flags().end()) {
            return CommandLineError{"unknown argument " + plat::Excerpt::quoted(arg)};
        }
        std::string value;
        if (it->second.value != nullptr) {
            if (i + 1 >= args.size()) {
                return CommandLineError{arg + " needs a value (" + it->second.value + ")"};
            }
            value = args[++i];
        }
        if (auto problem = apply(options, arg, value)) {
            return CommandLineError{*problem};
        }
    }
    if (auto problem = checkCombination(options)) {
        return CommandLineError{*problem};
    }
    return options;
}

std::string CommandLine::usage() {
    std::string text = "usage: kyrron [flags]\n\nflags:\n";
    for (const auto& [name, flag] : flags()) {
        std::string left = "  " + name + (flag.value != nullptr ? std::string(" ") + flag.value : "");
        left.resize(std::max<std::size_t>(left.size() + 2, 24), ' ');
        text += left + flag.help + "\n";
    }
    return text;
}

} // namespace app
