/*
 * Starts the platform services in a fixed order from one component and passes the game's ad and
 * event calls on to them. Creation starts the timed chain of cloud, then ads, then social network,
 * while activation starts the banner request on its own, so the two routines run side by side.
 * Either manager reference may be empty, so calls through them test it first.
 */
#include "services/VynManager.h"

#include "platform/analytics/AnalyticsService.h"
#include "platform/engine/DebugLog.h"
#include "platform/engine/SceneObject.h"
#include "platform/engine/World.h"
#include "platform/social/SocialNetwork.h"
#include "services/VynAdsManager.h"
#include "services/VynCloudManager.h"

#include <utility>

namespace Vyn {

void VynManager::visitRefs(plat::RefVisitor& visit) {
    visit(adsManager);
    visit(cloudManager);
}

void VynManager::onCreated() {
    // A later copy returns before it starts the routine, so the start-up chain runs once and
    // _instance stays with the first copy.
    if (_instance && _instance.get() != this) {
        world().destroy(object());
        return;
    }
    _instance = this;
    object().keepAcrossScenes();
    plat::logLine("VynManager onCreated 0");
    plat::logLine("VynManager onCreated 1");
    startRoutine(CloudInit());
}

void VynManager::onActivated() {
    plat::logLine(kActivationMarker);
    startRoutine(ShowBanner());
}

void VynManager::onFirstFrame() {
    world().settings().screenSleepTimeout = plat::EngineSettings::kScreenNeverSleeps;
}

plat::Routine VynManager::CloudInit() {
    co_await plat::waitSeconds(1.0);
    plat::logLine("Vyn Manager CloudInit");
    // A missing manager ends the whole chain here, so the ads and the social network are not
    // started either.
    if (!cloudManager) {
        co_return;
    }
    // This waits only for the cloud routine, which ends a frame after asking for the dependency
    // check. The check may still be running, and inited still false, when the ads start.
    co_await cloudManager->CloudInit();
    plat::logLine("Vyn Manager AdversitiseInit 1");
    if (!adsManager) {
        co_return;
    }
    co_await adsManager->AdversitiseInit();
    plat::logLine("Vyn Manager AdversitiseInit 2");
    co_await plat::waitSeconds(1.0);
    plat::logLine("Vyn Manager AdversitiseInit 3");
    // A world set up without the SDK (a test's) skips it, as a service not ready is skipped.
    if (auto* social = world().ifInstalled<plat::SocialNetwork>()) {
        social->initialize();
    }
}

plat::Routine VynManager::ShowBanner() {
    plat::logLine("VynManager ShowBanner");
    co_await plat::endOfFrame();
    if (adsManager) {
        adsManager->LoadBanner();
    }
}

bool VynManager::IsRewardAdsReady(const std::string& placement) {
    // Static, like the ad manager's question it extends: it has no object to ask.
    return VynAdsManager::IsRewardAdsReady(placement) || plat::World::current().settings().developmentEditor;
}

void VynManager::LogEvent(const std::string& name, const std::vector<ParamValue>& parameters) {
    plat::logLine("Log event : " + name);
    // A world set up without the SDK (a test's) only logs.
    if (auto* analytics = world().ifInstalled<plat::AnalyticsService>()) {
        // Unlike VynCloudManager::LogEvent, this does not look at inited, so events are passed on
        // during start-up too.
        analytics->logEvent(name, toAnalyticsParameters(parameters));
    }
}

void VynManager::ShowDefaultRewardAds(ShowAdsCallback callback) {
    // The editor grants the reward at once without a video, in line with IsRewardAdsReady, which
    // answers true there for every placement.
    if (world().settings().developmentEditor) {
        if (callback) {
            callback(ShowAdsStatus::SUCCESS);
        }
        return;
    }
    if (IsRewardAdsReady("Default") && adsManager) {
        adsManager->ShowRewardAds("Default", std::move(callback));
    }
}

void VynManager::ShowVideoRewards(ShowAdsCallback callback, bool isCheckTime) {
    if (adsManager) {
        adsManager->ShowVideoRewards(std::move(callback), isCheckTime);
    }
}

} // namespace Vyn
