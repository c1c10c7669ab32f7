#pragma once
// The command line of kyrron: flags, their checks and the usage text.
#include "platform/render/WindowBackend.h"
#include "utilities/Culture.h"

#include <glm/glm.hpp>

#include <filesystem>
#include <optional>
#include <string>
#include <variant>
#include <vector>

namespace app {

struct AppOptions {
    bool help = false;
    bool headless = false;
    // Echo the debug log on the terminal as well as writing it to its file.
    bool verbose = false;
    // A window run opens no audio device (headless runs never do).
    bool noSound = false;
    std::optional<long long> frames;
    std::optional<std::filesystem::path> dataDir;
    std::optional<std::filesystem::path> contentDir;
    std::optional<std::filesystem::path> script;
    std::optional<std::filesystem::path> logFile;
    std::optional<int> level;
    std::optional<std::filesystem::path> eventsFile;
    std::optional<std::filesystem::path> remoteConfig;
    std::optional<std::string> adsAppKey;
    std::optional<std::string> timeHost;
    // Replaces the environment's culture for number parsing and name ordering.
    std::optional<Culture> culture;
    std::optional<std::filesystem::path> statsFile;
    plat::WindowBackend renderer = plat::WindowBackend::Auto;
    std::optional<glm::ivec2> windowSize;
    // Runs a demo scene instead of the game.
    std::optional<std::string> demo;
    // Opens this level in the level editor instead of the game.
    std::optional<int> edit;
    // Plays the game with the level solver's strokes.
    bool autoplay = false;
    // Design pixels along the top and the bottom of the screen that the device covers (a notch, a
    // home indicator): the browser build reads them from the page.
    float coveredTop = 0.0f;
    float coveredBottom = 0.0f;
};

struct CommandLineError {
    std::string message;
};

class CommandLine {
public:
    static std::variant<AppOptions, CommandLineError> parse(const std::vector<std::string>& args);
    static std::string usage();
};

} // namespace app
