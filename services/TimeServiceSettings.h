#pragma once
// Where TimeExtension asks for the network time. Installed in the world by the app (or a test);
// without one the defaults apply.
#include "platform/engine/WorldService.h"

#include <filesystem>
#include <string>
#include <string_view>

namespace Vyn {

struct TimeServiceSettings : plat::WorldService {
    static constexpr std::string_view kInstalledBy = "Vyn::buildServices";

    // Host (and optional ":port") of the time service. The default is a reserved name that never
    // resolves, so a build that has not been given the real host fails visibly instead of asking
    // some stranger's server.
    static constexpr const char* kDefaultHost = "time.kyrron.invalid";

    std::string host = kDefaultHost;
    // Authorities to trust instead of the system's (a test authority); verification stays on.
    std::filesystem::path caFile;
};

} // namespace Vyn
