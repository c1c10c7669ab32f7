#pragma once
// Carries out a session script's commands on a world, one at a time, as the parser read them.
#include "app/ScriptCommand.h"

#include <nlohmann/json.hpp>

#include <functional>
#include <optional>
#include <string>

namespace plat {
class World;
}

namespace app {

class ScriptRunner {
public:
    // `dumpState` gives what `dump` writes.
    ScriptRunner(plat::World& world, std::function<nlohmann::json()> dumpState);

    // A failure (a file that cannot be written, a control that takes no clicks) comes back as a
    // message.
    std::optional<std::string> run(const ScriptCommand& command);

private:
    plat::World& world_;
    std::function<nlohmann::json()> dumpState_;
};

} // namespace app
