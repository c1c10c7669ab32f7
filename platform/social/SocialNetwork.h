#pragma once
// The social-network service: only its initialisation is used. Installed in the world by the app
// (or a test) and found with World::ifInstalled<SocialNetwork>().
#include "platform/engine/WorldService.h"

#include <functional>

namespace plat {

class SocialNetwork : public WorldService {
public:
    static constexpr std::string_view kInstalledBy =
        "app::PlatformServices::install (plat::LocalSocialNetwork::install)";

    using InitDone = std::function<void()>;
    // Called with true when the service's own UI hides the game, false when it gives it back.
    using VisibilityChanged = std::function<void(bool)>;

    // Initialising again is harmless; `done` (if any) runs on the main thread once ready.
    virtual void initialize(InitDone done = {}, VisibilityChanged visibility = {}) = 0;
    virtual bool isInitialized() const = 0;
};

} // namespace plat
