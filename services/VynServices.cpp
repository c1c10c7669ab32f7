#include "services/VynServices.h"

#include "platform/engine/SceneObject.h"
#include "platform/engine/World.h"
#include "services/VynAttribution.h"
#include "services/VynCloudManager.h"
#include "services/VynManager.h"

#include <memory>

namespace Vyn {

ServicesObjects buildServices(plat::World& world, const ServicesConfig& config) {
    auto& settings = world.installService(std::make_unique<TimeServiceSettings>());
    settings.host = config.timeServiceHost;

    plat::SceneObject& root = world.createObject("VynServices");
    // Everything is attached and wired before any of it comes to life.
    root.setActive(false);
    auto& ads = root.addComponent<VynAdsManager>();
    ads.appKey = config.adsAppKey;
    ads.TestMode = config.adsTestMode;
    if (config.adsTestMode) {
        plat::SceneObject& overlay = root.createChild("FakeAds");
        overlay.setActive(false);
        ads.fakeAds = overlay;
    }
    auto& cloud = root.addComponent<VynCloudManager>();
    auto& attribution = root.addComponent<VynAttribution>();
    attribution.AttributionEvents = config.attributionEvents;
    auto& facade = root.addComponent<VynManager>();
    facade.adsManager = ads;
    facade.cloudManager = cloud;
    facade.AttributionEvents = config.attributionEvents;
    root.setActive(true);
    return {root, facade, ads, cloud, attribution};
}

nlohmann::json servicesState() {
    const VynAdsManager* ads = VynAdsManager::Instance();
    const VynCloudManager* cloud = VynCloudManager::Instance();
    nlohmann::json pending = nullptr;
    if (ads != nullptr && !ads->pendingRewardedPlacements().empty()) {
        pending = ads->pendingRewardedPlacements().front();
    }
    return {
        {"adsInit", ads != nullptr && ads->isInit},
        {"cloudInited", cloud != nullptr && cloud->inited.load()},
        {"indexFecth", cloud != nullptr ? cloud->indexFecth : 0},
        {"pendingRewardedPlacement", pending},
        {"rewardedVideoAvailability", ads != nullptr && ads->rewardedVideoAvailability},
    };
}

} // namespace Vyn
