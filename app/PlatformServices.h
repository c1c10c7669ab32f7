#pragma once
// The local stand-ins of the ad network, the analytics service and the social network, set up
// from the command line, and the configuration of the services built on them.
#include "app/CommandLine.h"
#include "services/VynServices.h"

#include <filesystem>
#include <optional>
#include <string>

namespace plat {
class World;
}

namespace app {

class PlatformServices {
public:
    // Installs the SDK stand-ins in the world. A problem with the given files comes back as a
    // message and nothing is installed.
    static std::optional<std::string> install(plat::World& world, const AppOptions& options,
                                              const std::filesystem::path& dataDir);
    static Vyn::ServicesConfig config(const AppOptions& options);
};

} // namespace app
