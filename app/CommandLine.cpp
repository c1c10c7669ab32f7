/*
 * Reads the arguments through one table that pairs each flag's name with its help text and the
 * function that checks and stores its value. parse walks the arguments from left to right, hands
 * each value to its flag's function and stops at the first problem; once all flags are in, it
 * checks them against each other. The usage text is built from the same table, so a new row is
 * both accepted and listed. Each check answers with a message for the player, or with nothing when
 * the value was stored.
 */
#include "app/CommandLine.h"

#include "app/ToolboxDemo.h"
#include "platform/engine/Excerpt.h"

#include <algorithm>
#include <charconv>

namespace app {

namespace {

// What is wrong with a flag's value, or nothing.
using Problem = std::optional<std::string>;

// from_chars skips no spaces and takes no plus sign, so "12" gives 12 while "", " 5" and "+5" give
// nothing. It also ignores the locale, so the culture in use does not change how a count is read.
std::optional<long long> parseCount(const std::string& text) {
    long long value = 0;
    auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
    // For "12a" from_chars succeeds with 12 and stops at the a, so the end has to be compared as
    // well. A number too large for long long comes back as an error.
    if (error != std::errc() || end != text.data() + text.size() || value < 0) {
        return std::nullopt;
    }
    return value;
}

// "WxH", each side from 1 to 16384 pixels.
std::optional<glm::ivec2> parseSize(const std::string& text) {
    // The first x splits the text: "800x600x2" leaves "600x2" as the height, which parseCount
    // refuses, and "x600" fails on its empty width.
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
    // The range was checked on the long long values, so narrowing to int loses nothing.
    return glm::ivec2(static_cast<int>(*width), static_cast<int>(*height));
}

// The field is a template argument rather than a capture, so each switch gets a plain function
// that fits the pointer in Flag::apply.
template <bool AppOptions::*field>
Problem turnOn(AppOptions& options, const std::string&, const std::string&) {
    options.*field = true;
    return std::nullopt;
}

// Takes a member of any type that a string can be assigned to, here the optional paths. The text
// is stored unchecked, and a flag given twice keeps its last value.
template <auto field> Problem store(AppOptions& options, const std::string&, const std::string& value) {
    options.*field = value;
    return std::nullopt;
}

// Shared by --level and --edit, which is why the message is built from the flag's name. Whether
// the level exists is checked after the content is loaded, in GameApp::applyStartLevel.
template <std::optional<int> AppOptions::*field>
Problem levelNumber(AppOptions& options, const std::string& flag, const std::string& value) {
    const auto level = parseCount(value);
    // The upper bound keeps the cast to int below within range.
    if (!level || *level < 1 || *level > 1000000) {
        return flag + " takes a level number (1 or more), not " + plat::Excerpt::quoted(value);
    }
    options.*field = static_cast<int>(*level);
    return std::nullopt;
}

// A given 0 is stored as a set value, distinct from no --frames at all, so "--headless --frames 0"
// passes the check for a headless run.
Problem frames(AppOptions& options, const std::string&, const std::string& value) {
    options.frames = parseCount(value);
    if (!options.frames) {
        return "--frames takes a whole number of frames (0 or more), not " + plat::Excerpt::quoted(value);
    }
    return std::nullopt;
}

Problem renderer(AppOptions& options, const std::string&, const std::string& value) {
    const auto backend = plat::windowBackendNamed(value);
    if (!backend) {
        return "--renderer takes auto, software or opengl, not " + plat::Excerpt::quoted(value);
    }
    // This field is not optional: without the flag it stays at Auto.
    options.renderer = *backend;
    return std::nullopt;
}

Problem windowSize(AppOptions& options, const std::string&, const std::string& value) {
    options.windowSize = parseSize(value);
    if (!options.windowSize) {
        return "--window-size takes a size written WxH in pixels (800x1400, say), not " +
               plat::Excerpt::quoted(value);
    }
    return std::nullopt;
}

// GameApp and the services can tell a given key from none by the optional being set, so an empty
// text must not set it.
Problem adsAppKey(AppOptions& options, const std::string&, const std::string& value) {
    if (value.empty()) {
        return std::string("--ads-app-key takes a key, not an empty text");
    }
    options.adsAppKey = value;
    return std::nullopt;
}

Problem timeHost(AppOptions& options, const std::string&, const std::string& value) {
    if (value.empty() || value.find_first_of("/?#@ ") != std::string::npos) {
        return "--time-host takes a host name, optionally with :port, not " + plat::Excerpt::quoted(value);
    }
    options.timeHost = value;
    return std::nullopt;
}

// Only stores the culture; GameApp::prepare makes it the current one later, so parsing the
// remaining arguments is not affected.
Problem culture(AppOptions& options, const std::string&, const std::string& value) {
    options.culture = Culture::fromLocaleName(value);
    if (!options.culture) {
        return "--culture takes the name of an installed locale (see locale -a), not " +
               plat::Excerpt::quoted(value);
    }
    return std::nullopt;
}

// Later code asks only whether a demo is set and then shows the toolbox, so no other name may get
// through here.
Problem demo(AppOptions& options, const std::string&, const std::string& value) {
    if (value != ToolboxDemo::kName) {
        return "--demo takes the name of a demo (" + std::string(ToolboxDemo::kName) + "), not " +
               plat::Excerpt::quoted(value);
    }
    options.demo = value;
    return std::nullopt;
}

// One row of the table. The value text has two uses: usage prints it as the placeholder, and parse
// takes the next argument only when it is not null.
struct Flag {
    const char* value; // nullptr for a switch
    const char* help;
    // Puts the value (for a switch: "") into the options, given the flag's name.
    Problem (*apply)(AppOptions& options, const std::string& flag, const std::string& value);
};

// Order here is the order of --help.
const std::vector<std::pair<std::string, Flag>>& flags() {
    // Built on the first call and kept until the program ends, so iterators and references into it
    // stay valid between calls.
    static const std::vector<std::pair<std::string, Flag>> list = {
        {"--headless",
         {nullptr, "run without a window, on a fixed 1/60 s step", turnOn<&AppOptions::headless>}},
        {"--no-sound",
         {nullptr, "open no audio device: the game plays silently (the sound settings stay as they are)",
          turnOn<&AppOptions::noSound>}},
        {"--frames", {"N", "run N frames (in a window: N presented frames), then exit", frames}},
        {"--script",
         {"FILE", "play the session script FILE, headless or in the window (see docs/session-scripts.md)",
          store<&AppOptions::script>}},
        {"--stats",
         {"FILE",
          "write each frame's CPU time, present time and what it drew to FILE, with a summary at exit",
          store<&AppOptions::statsFile>}},
        {"--renderer",
         {"NAME",
          "what draws the window: auto, software or opengl (default: auto, by what the machine offers)",
          renderer}},
        {"--window-size",
         {"WxH", "the window's size in pixels (default 450x800); headless, the pictures' (720x1280)",
          windowSize}},
        {"--log",
         {"FILE", "write the debug log to FILE (default: kyrron.log in the data directory)",
          store<&AppOptions::logFile>}},
        {"--verbose", {nullptr, "echo the debug log on the terminal too", turnOn<&AppOptions::verbose>}},
        {"--level",
         {"N", "play level N, unlocked for this run only (the saved progress stays as it was)",
          levelNumber<&AppOptions::level>}},
        {"--events",
         {"FILE",
          "append every analytics event sent, one JSON object a line (default: in the data directory)",
          store<&AppOptions::eventsFile>}},
        {"--remote-config",
         {"FILE", "serve the remote configuration values of this JSON file",
          store<&AppOptions::remoteConfig>}},
        {"--ads-app-key", {"KEY", "the ad network's application key (default: the build's)", adsAppKey}},
        {"--time-host",
         {"HOST", "host (and :port) of the network-time service (default: none reachable)", timeHost}},
        {"--culture",
         {"LOCALE",
          "read and order numbers and names as this installed locale does (default: the environment's)",
          culture}},
        {"--data-dir",
         {"DIR", "where saved progress and settings live (default: the user's data directory)",
          store<&AppOptions::dataDir>}},
        {"--content",
         {"DIR", "the game's content folder (default: the one built with the game)",
          store<&AppOptions::contentDir>}},
        {"--demo",
         {"NAME", "show a demo scene instead of the game: toolbox (the framework's toolbox)", demo}},
        {"--edit",
         {"N", "open level N in the level editor (one past the last level: a new level)",
          levelNumber<&AppOptions::edit>}},
        {"--autoplay",
         {nullptr, "play the levels one after another with the level solver's strokes",
          turnOn<&AppOptions::autoplay>}},
        {"--help", {nullptr, "show this text", turnOn<&AppOptions::help>}},
    };
    return list;
}

// Runs after the last argument, so the result does not depend on the order in which the flags were
// given.
std::optional<std::string> checkCombination(const AppOptions& options) {
    // Comes first so that "--headless --help" shows the help instead of asking for --frames.
    if (options.help) {
        return std::nullopt;
    }
    // Counts the choices that are set: "--edit 3 --autoplay" adds up to 2 and is refused, and
    // either one alone gives 1.
    if ((options.edit ? 1 : 0) + (options.autoplay ? 1 : 0) + (options.demo ? 1 : 0) > 1) {
        return "--edit, --autoplay and --demo each choose what runs: give one of them";
    }
    // Tests whether a frame count was given, not its size, so --frames 0 beside a script is
    // refused too.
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

// Returns either complete options or the first problem; options filled in before a failure are
// dropped.
std::variant<AppOptions, CommandLineError> CommandLine::parse(const std::vector<std::string>& args) {
    AppOptions options;
    for (std::size_t i = 0; i < args.size(); ++i) {
        const std::string& arg = args[i];
        // The whole argument has to match a name, so "--frames=5" is unknown and the value must be
        // an argument of its own.
        auto it = std::find_if(flags().begin(), flags().end(), [&](const auto& f) { return f.first == arg; });
        if (it == flags().end()) {
            return CommandLineError{"unknown argument " + plat::Excerpt::quoted(arg)};
        }
        std::string value;
        if (it->second.value != nullptr) {
            if (i + 1 >= args.size()) {
                return CommandLineError{arg + " needs a value (" + it->second.value + ")"};
            }
            // Stepping i here keeps the value from being read as a flag in the next round. It is
            // taken whatever it looks like: "--log --verbose" names the log file --verbose.
            value = args[++i];
        }
        if (auto problem = it->second.apply(options, arg, value)) {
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
        // The null test also guards the addition, since a string cannot be built from a null
        // pointer.
        std::string left = "  " + name + (flag.value != nullptr ? std::string(" ") + flag.value : "");
        // Pads the left column to 24 characters, or to two spaces past a longer entry. "  --help"
        // grows from 8 to 24, and "  --remote-config FILE", with 22, just fits.
        left.resize(std::max<std::size_t>(left.size() + 2, 24), ' ');
        text += left + flag.help + "\n";
    }
    return text;
}

} // namespace app
