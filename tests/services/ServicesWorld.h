#pragma once
// A test world with the local SDKs and a prefs store installed, and helpers to build the services.
#include "platform/ads/LocalAdNetwork.h"
#include "platform/analytics/LocalAnalytics.h"
#include "platform/engine/PrefsStore.h"
#include "platform/social/LocalSocialNetwork.h"
#include "services/VynAdsManager.h"
#include "services/VynCloudManager.h"
#include "tests/support/TempDir.h"
#include "tests/support/TestWorld.h"

#include <algorithm>
#include <memory>
#include <optional>
#include <string>
#include <utility>
#include <vector>

namespace kyrtest {

// Comes first among the bases, so the directory outlives the world and the store inside it.
struct ServicesDataDir {
    TempDir dataDir{"kyrron-services"};
};

class ServicesWorld : protected ServicesDataDir, public TestWorld {
protected:
    explicit ServicesWorld(plat::LocalAdNetworkSettings adSettings = {},
                           plat::LocalAnalyticsSettings analyticsSettings = {})
        : ads(plat::LocalAdNetwork::install(world, std::move(adSettings))),
          analytics(plat::LocalAnalytics::install(world, withEventsFile(std::move(analyticsSettings)))),
          social(plat::LocalSocialNetwork::install(world)),
          prefs(world.installService(std::make_unique<plat::PrefsStore>(dataDir.path()))) {
        Vyn::VynCloudManager::FetchDataSuccess = false;
    }

    // An ad manager and a cloud manager on one object, the analytics side marked ready, so the
    // ad manager's events get through without running the start-up.
    Vyn::VynAdsManager& adsManagerWithReadyAnalytics() {
        plat::SceneObject& object = world.createObject("Ads");
        auto& cloud = object.addComponent<Vyn::VynCloudManager>();
        cloud.inited.store(true);
        return object.addComponent<Vyn::VynAdsManager>();
    }

    // Events sent so far no longer count for eventNames() and findEvent().
    void forgetEvents() { eventsForgotten_ = analytics.events().size(); }

    std::vector<plat::RecordedEvent> recentEvents() const {
        const auto events = analytics.events();
        return {events.begin() + static_cast<long>(std::min(eventsForgotten_, events.size())), events.end()};
    }

    std::vector<std::string> eventNames() const {
        std::vector<std::string> names;
        for (const plat::RecordedEvent& event : recentEvents()) {
            names.push_back(event.name);
        }
        return names;
    }

    std::optional<plat::RecordedEvent> findEvent(const std::string& name) const {
        const auto events = recentEvents();
        auto it = std::find_if(events.begin(), events.end(), [&](const auto& e) { return e.name == name; });
        return it == events.end() ? std::nullopt : std::optional(*it);
    }

    long countLines(const std::string& line) const {
        const auto lines = logLines();
        return std::count(lines.begin(), lines.end(), line);
    }

    // The lines logged since the mark, for checking what one step logged.
    std::size_t mark() const { return logLines().size(); }
    std::vector<std::string> linesSince(std::size_t mark) const {
        const auto lines = logLines();
        return {lines.begin() + static_cast<long>(std::min(mark, lines.size())), lines.end()};
    }

    plat::LocalAdNetwork& ads;
    plat::LocalAnalytics& analytics;
    plat::LocalSocialNetwork& social;
    plat::PrefsStore& prefs;

private:
    std::size_t eventsForgotten_ = 0;

    plat::LocalAnalyticsSettings withEventsFile(plat::LocalAnalyticsSettings settings) {
        if (settings.eventsFile.empty()) {
            settings.eventsFile = plat::LocalAnalytics::defaultEventsFile(dataDir.path());
        }
        return settings;
    }
};

} // namespace kyrtest
