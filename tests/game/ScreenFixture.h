#pragma once
// The game scene with its screen and the services running on the local ad network and
// analytics service, as in the app: remote values come from a file the test writes.
#include "tests/game/GameFixture.h"

#include "game/GUIManager.h"
#include "platform/ads/LocalAdNetwork.h"
#include "platform/analytics/LocalAnalytics.h"

#include <nlohmann/json.hpp>

namespace kyrtest {

class ScreenFixture : public GameFixture {
protected:
    // Starts the services (remote values from `remote`), then the game scene, and runs the
    // services' start-up to its end so the remote defaults and values are in place.
    Kyrron::GUIManager& startScreen(const nlohmann::json& remote = nlohmann::json::object());

    Kyrron::GUIManager& screen() const;
    bool clicked(const char* control);
    bool hintVisible() const;
    std::vector<std::string> eventNames() const;

    // The ad network startScreen() installs.
    plat::LocalAdNetworkSettings adSettings;
    plat::LocalAdNetwork* ads = nullptr;
    plat::LocalAnalytics* analytics = nullptr;
};

} // namespace kyrtest
