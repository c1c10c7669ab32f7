/*
 * Puts the ad manager, cloud manager, attribution table and facade on one object, and separately
 * reports the state of whichever instances are live. buildServices fills in the settings first,
 * then attaches the components in a setup callback, with the facade last because it takes
 * references to the two managers. In test mode that callback also builds an overlay whose buttons
 * report a result straight to the ad manager. servicesState uses nothing that buildServices
 * returned: it goes through the static Instance() accessors, so it also answers when no services
 * were built.
 */
#include "services/VynServices.h"

#include "platform/engine/SceneObject.h"
#include "platform/engine/World.h"
#include "platform/render/DesignResolution.h"
#include "platform/ui/UiButton.h"
#include "platform/ui/UiImage.h"
#include "platform/ui/UiText.h"
#include "services/VynAttribution.h"
#include "services/VynCloudManager.h"
#include "services/VynManager.h"

#include <functional>
#include <memory>

namespace Vyn {

namespace {

// Over the game and the network's own placeholders.
constexpr int kOverlayLayer = 31000;

// Only the vertical position differs between controls. At a height of 110, the ones placed at 0
// and 200 leave a gap of 90 between them.
void addControl(plat::SceneObject& overlay, const char* name, const char* label, float y,
                std::function<void()> onClick) {
    plat::SceneObject& object = overlay.createChild(name);
    auto& image = object.addComponent<plat::UiImage>();
    image.position = {0.0f, y};
    image.size = {420.0f, 110.0f};
    image.sortingOrder = kOverlayLayer;
    object.addComponent<plat::UiButton>().addClickListener(std::move(onClick));
    auto& caption = object.createChild(std::string(name) + "Text").addComponent<plat::UiText>();
    caption.text = label;
    caption.color = plat::Color::black();
    caption.size = image.size;
    // The caption is as large as the button, so it must not be a raycast target, or it could take
    // the clicks meant for the button.
    caption.raycastTarget = false;
    caption.sortingOrder = kOverlayLayer;
}

// The test-mode stand-in for a rewarded video: grant or refuse the reward, then hide.
plat::SceneObject& buildFakeAds(plat::SceneObject& parent, VynAdsManager& ads) {
    plat::SceneObject& overlay = parent.createChild("FakeAds");
    overlay.setActive(false);
    auto& backdrop = overlay.addComponent<plat::UiImage>();
    backdrop.color = {0.3f, 0.1f, 0.35f, 0.9f};
    backdrop.size = plat::kDesignResolution;
    backdrop.sortingOrder = kOverlayLayer;
    // The click handlers outlive this call, so they capture Refs that can be tested rather than
    // the references passed in.
    const plat::Ref<VynAdsManager> manager(ads);
    const plat::Ref<plat::SceneObject> self(overlay);
    auto finish = [manager, self](bool granted) {
        if (manager) {
            granted ? manager->FakeSuccess() : manager->OnRewardAdsFailed(manager->defaultAdPlacement);
        }
        // Tested only after the manager has been told, so the check also covers whatever that call
        // did to the overlay.
        if (self) {
            self->setActive(false);
        }
    };
    addControl(overlay, "FakeAdsSuccess", "Reward", 0.0f, [finish] { finish(true); });
    addControl(overlay, "FakeAdsFail", "No reward", 200.0f, [finish] { finish(false); });
    return overlay;
}

} // namespace

ServicesObjects buildServices(plat::World& world, const ServicesConfig& config) {
    // Installed before the object is created, so the host is already set when the facade's
    // start-up begins.
    auto& settings = world.installService(std::make_unique<TimeServiceSettings>());
    settings.host = config.timeServiceHost;

    ServicesObjects built;
    // Everything is attached and wired before any of it comes to life.
    world.createObject("VynServices", nullptr, [&](plat::SceneObject& root) {
        auto& ads = root.addComponent<VynAdsManager>();
        ads.appKey = config.adsAppKey;
        ads.TestMode = config.adsTestMode;
        if (config.adsTestMode) {
            ads.fakeAds = buildFakeAds(root, ads);
        }
        auto& cloud = root.addComponent<VynCloudManager>();
        auto& attribution = root.addComponent<VynAttribution>();
        attribution.AttributionEvents = config.attributionEvents;
        auto& facade = root.addComponent<VynManager>();
        facade.adsManager = ads;
        facade.cloudManager = cloud;
        facade.AttributionEvents = config.attributionEvents;
        // Filled through a reference capture, so the return below relies on the callback having
        // run before createObject returns.
        built = {root, facade, ads, cloud, attribution};
    });
    return built;
}

nlohmann::json servicesState() {
    // A run dumps its state with or without the service layer (a tool's run has none).
    const VynAdsManager* ads = VynAdsManager::Instance();
    const VynCloudManager* cloud = VynCloudManager::Instance();
    nlohmann::json pending = nullptr;
    // Only the front placement is reported: with two pending, the second does not show. An empty
    // list leaves the JSON null, as a missing manager does.
    if (ads != nullptr && !ads->pendingRewardedPlacements().empty()) {
        pending = ads->pendingRewardedPlacements().front();
    }
    // Each field tests its own pointer, since one manager can exist without the other.
    return {
        {"adsInit", ads != nullptr && ads->isInit},
        {"cloudInited", cloud != nullptr && cloud->inited.load()},
        {"indexFecth", cloud != nullptr ? cloud->indexFecth : 0},
        {"pendingRewardedPlacement", pending},
        {"rewardedVideoAvailability", ads != nullptr && ads->rewardedVideoAvailability},
    };
}

} // namespace Vyn
