#pragma once
// Assembly of the platform services for the app and session scripts: one persistent object that
// carries the facade, the ad manager, the cloud manager and the attribution table, wired
// together, and a snapshot of their state. The SDKs themselves (AdNetwork, AnalyticsService,
// SocialNetwork, PrefsStore) are installed in the world separately.
#include "platform/engine/Ref.h"
#include "services/AttributionEvent.h"
#include "services/TimeServiceSettings.h"
#include "services/VynAdsManager.h"

#include <nlohmann/json.hpp>

#include <string>
#include <vector>

namespace plat {
class SceneObject;
class World;
} // namespace plat

namespace Vyn {

class VynAttribution;
class VynCloudManager;
class VynManager;

struct ServicesConfig {
    // The app fills it from its build setting (KYRRON_ADS_APP_KEY) or its --ads-app-key flag.
    std::string adsAppKey = VynAdsManager::kDefaultAppKey;
    std::string timeServiceHost = TimeServiceSettings::kDefaultHost;
    bool adsTestMode = false;
    std::vector<AttributionEvent> attributionEvents;
};

struct ServicesObjects {
    plat::Ref<plat::SceneObject> root;
    plat::Ref<VynManager> facade;
    plat::Ref<VynAdsManager> ads;
    plat::Ref<VynCloudManager> cloud;
    plat::Ref<VynAttribution> attribution;
};

// Builds "VynServices" in the active scene (it moves itself to the persistent scene) and installs
// the time service settings. The components come to life together, already wired, so the facade's
// start-up begins at once. In test mode the ad manager's overlay is a "FakeAds" child with the
// controls "FakeAdsSuccess" (FakeSuccess) and "FakeAdsFail" (OnRewardAdsFailed), each hiding it.
ServicesObjects buildServices(plat::World& world, const ServicesConfig& config = {});

// adsInit, cloudInited, indexFecth, pendingRewardedPlacement (null when none) and
// rewardedVideoAvailability of the live instances; a missing instance reads as defaults.
nlohmann::json servicesState();

} // namespace Vyn
