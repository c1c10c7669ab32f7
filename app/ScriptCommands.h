#pragma once
// The commands a session script may use: how each line is checked and what it does.
#include "app/SessionScript.h"

#include <nlohmann/json.hpp>

#include <filesystem>
#include <functional>
#include <optional>
#include <string>

namespace plat {
class World;
}

namespace app {

// What a running script acts on.
struct SessionContext {
    plat::World& world;
    // Relative file names in a script are taken from the script's own folder.
    std::filesystem::path baseDir;
    std::function<nlohmann::json()> dumpState;
};

class ScriptCommands {
public:
    // Why the line cannot run (unknown command, wrong arguments), or nothing when it is fine.
    static std::optional<std::string> check(const ScriptLine& line);
    // Runs a checked line; a failure (a file that cannot be written) comes back as a message.
    static std::optional<std::string> run(const ScriptLine& line, SessionContext& context);
};

} // namespace app
