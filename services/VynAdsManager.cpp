/*
 * Runs the game's ads on the ad network installed in the world: it starts the network, shows
 * interstitials and the banner, and returns the outcome of rewarded videos to whoever asked. A
 * rewarded request files its callback in a map before the video is shown; the network's reward
 * notification, or FakeSuccess in test mode, later takes it out and calls it. Notifications arrive
 * while the component is active; the handlers log or count them, and a few also move the state on.
 * AdversitiseInit comes first, since it starts the network.
 */
#include "services/VynAdsManager.h"

#include "platform/ads/AdNetwork.h"
#include "platform/engine/DebugLog.h"
#include "platform/engine/PrefsStore.h"
#include "platform/engine/SceneObject.h"
#include "platform/engine/World.h"
#include "services/DateTime.h"
#include "services/VynCloudManager.h"
#include "services/VynManager.h"

#include <fmt/format.h>

namespace Vyn {

namespace {

// The engine the network runs in, as it names itself in the start-up lines.
constexpr std::string_view kEngineName = "plat";

// Both may be missing in a world set up without them (a test's); every use absorbs that.
plat::AdNetwork* adNetwork(plat::World& world) {
    return world.ifInstalled<plat::AdNetwork>();
}

plat::PrefsStore* prefs(plat::World& world) {
    return world.ifInstalled<plat::PrefsStore>();
}

const char* trueFalse(bool value) {
    return value ? "True" : "False";
}

void sendEvent(const std::string& name, const std::vector<ParamValue>& parameters = {}) {
    // A world set up with the ads alone (a test's) has no remote-configuration manager: the
    // event is then not sent.
    if (VynCloudManager* cloud = VynCloudManager::Instance()) {
        cloud->LogEvent(name, parameters);
    }
}

std::string errorText(const plat::AdError& error) {
    return std::to_string(error.code) + ", description : " + error.description;
}

} // namespace

// The manager created last becomes the one Instance() returns, replacing an earlier one that may
// still be alive.
void VynAdsManager::onCreated() {
    _instance = this;
}

// The 19 notifications and their handlers, in the order they are subscribed.
template <class Visit> void VynAdsManager::forEachSubscription(plat::AdNetwork& network, Visit visit) {
    // Subscribing and unsubscribing both walk this one table, so an entry added here is attached
    // and detached alike. The handler signatures differ, which is why the visitor is generic.
    plat::AdNotifications& n = network.notifications();
    visit(n.interstitialReady, &VynAdsManager::InterstitialAdReadyEvent);
    visit(n.interstitialLoadFailed, &VynAdsManager::InterstitialAdLoadFailedEvent);
    visit(n.interstitialShowSucceeded, &VynAdsManager::InterstitialAdShowSucceededEvent);
    visit(n.interstitialShowFailed, &VynAdsManager::InterstitialAdShowFailedEvent);
    visit(n.interstitialClicked, &VynAdsManager::InterstitialAdClickedEvent);
    visit(n.interstitialOpened, &VynAdsManager::InterstitialAdOpenedEvent);
    visit(n.interstitialClosed, &VynAdsManager::InterstitialAdClosedEvent);
    visit(n.rewardedOpened, &VynAdsManager::RewardedVideoAdOpenedEvent);
    visit(n.rewardedClosed, &VynAdsManager::RewardedVideoAdClosedEvent);
    visit(n.rewardedAvailabilityChanged, &VynAdsManager::RewardedVideoAvailabilityChangedEvent);
    visit(n.rewardedStarted, &VynAdsManager::RewardedVideoAdStartedEvent);
    visit(n.rewardedEnded, &VynAdsManager::RewardedVideoAdEndedEvent);
    visit(n.rewardedRewarded, &VynAdsManager::RewardedVideoAdRewardedEvent);
    visit(n.rewardedShowFailed, &VynAdsManager::RewardedVideoAdShowFailedEvent);
    visit(n.rewardedClicked, &VynAdsManager::RewardVideoAdsClickedEvent);
    visit(n.bannerLoaded, &VynAdsManager::BannerAdLoadedEvent);
    visit(n.bannerLoadFailed, &VynAdsManager::BannerAdLoadFailedEvent);
    visit(n.bannerClicked, &VynAdsManager::BannerAdClickedEvent);
    visit(n.bannerLeftApplication, &VynAdsManager::BannerAdLeftApplicationEvent);
}

void VynAdsManager::onActivated() {
    if (plat::AdNetwork* network = adNetwork(world())) {
        forEachSubscription(*network, [this](auto& list, auto handler) { list.add(this, handler); });
    }
}

void VynAdsManager::onDeactivated() {
    if (plat::AdNetwork* network = adNetwork(world())) {
        forEachSubscription(*network, [this](auto& list, auto handler) { list.remove(this, handler); });
    }
}

void VynAdsManager::onAppPause(bool paused) {
    plat::logLine(std::string("Vyn: onAppPause isPaused = ") + trueFalse(paused));
    if (plat::AdNetwork* network = adNetwork(world())) {
        network->notifyAppPaused(paused);
    }
}

// Start-up in two stages: start the network at the end of the current frame, then three seconds
// later set isInit and request the first interstitial. If the manager or the network is gone at
// either point, the routine ends there and isInit is left as it was.
plat::Routine VynAdsManager::AdversitiseInit() {
    // The facade's routine awaits this one, so it goes on when this manager is gone: keep the
    // world, which outlives it, rather than asking the manager after a wait.
    const plat::Ref<VynAdsManager> self(this);
    plat::World& home = world();
    plat::logLine("Vyn Manager AdversitiseInit 1");
    co_await plat::endOfFrame();
    plat::AdNetwork* network = adNetwork(home);
    // self turns empty when the manager is destroyed during the wait, so it is tested before
    // members such as appKey are touched.
    if (!self || network == nullptr) {
        co_return;
    }
    plat::logLine("Vyn:  " + std::string(plat::AdNetwork::kCheckIntegrationCall));
    network->checkIntegration();
    plat::logLine("Vyn:  " + std::string(kEngineName) + " version" + network->engineVersion());
    plat::logLine("Vyn:  " + std::string(plat::AdNetwork::kStartCall));
    network->start(appKey);
    network->setAdapterDebug(true);
    co_await plat::waitSeconds(3.0);
    // The pointer from before the wait may be stale, so the network is looked up again, through
    // home because world() would need a live manager.
    network = adNetwork(home);
    if (!self || network == nullptr) {
        co_return;
    }
    isInit = true;
    network->loadInterstitial();
    plat::logLine(VynManager::kActivationMarker);
}

// Shows an interstitial if one is loaded and otherwise requests one for a later call. A non-empty
// callback runs once, before this method returns: SUCCESS when an ad was ready, SKIPPED when not.
void VynAdsManager::ShowInterstitialAd(const ShowAdsCallback& callback) {
    plat::logLine("Vyn ShowInterstitialAd 0");
    sendEvent("Monetize_interstital");
    plat::AdNetwork* network = adNetwork(world());
    if (network != nullptr && network->interstitialReady()) {
        plat::logLine("Vyn ShowInterstitialAd 0");
        // The callback runs before the ad is put up, so SUCCESS means that an ad is about to be
        // shown, not that it was watched.
        if (callback) {
            callback(ShowAdsStatus::SUCCESS);
        }
        network->showInterstitial();
        return;
    }
    if (callback) {
        callback(ShowAdsStatus::SKIPPED);
    }
    plat::logLine("Vyn ShowInterstitialAd -1");
    LoadInterstitial();
}

void VynAdsManager::LoadInterstitial() {
    plat::AdNetwork* network = adNetwork(world());
    if (network != nullptr && !network->interstitialReady()) {
        network->loadInterstitial();
    }
}

void VynAdsManager::LoadBanner() {
    plat::logLine("Vyn: Load Banner");
    if (plat::AdNetwork* network = adNetwork(world())) {
        network->loadBanner(plat::BannerSize::FullWidth, plat::BannerPosition::Bottom);
    }
}

void VynAdsManager::DestroyBanner() {
    if (plat::AdNetwork* network = adNetwork(world())) {
        network->destroyBanner();
    }
}

void VynAdsManager::TestShowIntestitialAds() {
    plat::logLine("Vyn TestShowInterstitialAd");
    if (plat::AdNetwork* network = adNetwork(world())) {
        network->showInterstitial();
    }
}

// Besides answering, it refreshes rewardedVideoAvailability on the live manager, so the cached
// flag follows the latest answer. Without a network the answer is false.
bool VynAdsManager::IsRewardAdsReady(const std::string& /*every request is tracked as one placement*/) {
    // Static, and asked before any manager may exist: it has no object to ask.
    plat::AdNetwork* network = adNetwork(plat::World::current());
    const bool available = network != nullptr && network->rewardedAvailable();
    // Asked by the game screen in worlds with no ad manager too (a tool's, a test's).
    if (VynAdsManager* live = Instance()) {
        live->rewardedVideoAvailability = available;
    }
    return available;
}

// Files the callback, then starts the video; the result comes later through completePending. The
// callback is kept under defaultAdPlacement whatever placement says, so a second request made
// while one is pending replaces the first callback. With no video available outside test mode, the
// callback is neither kept nor called.
void VynAdsManager::ShowRewardAds(const std::string& placement, ShowAdsCallback callback) {
    sendEvent("Monetize_video_reward");
    if (TestMode) {
        // Test mode leaves the network alone: the fakeAds object is switched on in place of a
        // video, and FakeSuccess can complete the request.
        _queueCallBackResultRewardAds[defaultAdPlacement] = std::move(callback);
        plat::logLine("Show Ads TEST MODE");
        if (fakeAds) {
            fakeAds->setActive(true);
        }
        return;
    }
    if (IsRewardAdsReady(placement)) {
        plat::logLine("Show Ads Real MODE");
        // Filed before showRewarded, so that a reward notification finds the callback in the map
        // however soon it comes.
        _queueCallBackResultRewardAds[defaultAdPlacement] = std::move(callback);
        adNetwork(world())->showRewarded();
    }
}

// True when more than the configured delay has passed since the last time-checked video. The
// comparison is strict: with a saved time of 12:00:00 and a delay of 30, 12:00:30 still fails and
// 12:00:31 passes.
bool VynAdsManager::timeCheckPasses() const {
    const plat::PrefsStore* store = prefs(world());
    const std::string saved = store != nullptr ? store->getString(kLastTimeShowRewardsKey, "") : "";
    // Text that does not parse becomes MinValue, so far back that the delay has long run out and
    // the check passes.
    const DateTime last = DateTime::parseDayMonthYear(saved).value_or(DateTime::MinValue());
    // Without the remote-configuration manager (a world set up with the ads alone) the built-in
    // delay holds.
    const VynCloudManager* cloud = VynCloudManager::Instance();
    const int delay =
        cloud != nullptr ? cloud->GetTimeDelayRewardAds() : VynCloudManager::kTimeDelayRewardAds;
    const DateTime now = DateTime::Now();
    plat::logLine(fmt::format("Farm: dtLastTimeShowRewards {} - timeDelay {} - Now {}", last.ToString(),
                              delay, now.ToString()));
    return last.AddSeconds(delay) < now;
}

// Shows a rewarded video, held back by the delay if isCheckTime is set. When the delay still runs
// or no video is available, it returns without calling the callback.
void VynAdsManager::ShowVideoRewards(ShowAdsCallback callback, bool isCheckTime) {
    const bool validTime = !isCheckTime || timeCheckPasses();
    plat::AdNetwork* network = adNetwork(world());
    const bool available = network != nullptr && network->rewardedAvailable();
    plat::logLine(fmt::format("Farm: RewardedAdReady - RewardedAvailable {} - isValidateTime {}",
                              trueFalse(available), trueFalse(validTime)));
    if (!validTime || !IsRewardAdsReady(defaultAdPlacement)) {
        return;
    }
    // The time is stored when the video is requested, not when it is rewarded, and only for
    // time-checked requests; a video asked for without the check does not restart the delay.
    if (isCheckTime) {
        if (plat::PrefsStore* store = prefs(world())) {
            store->setString(kLastTimeShowRewardsKey, DateTime::Now().toDayMonthYear());
            store->save();
        }
    }
    ShowRewardAds("Default", std::move(callback));
}

// Common end of a rewarded request, successful or not. placement is still read after the map entry
// is erased, so it must not be a reference to the map's own key.
void VynAdsManager::completePending(const std::string& placement, const char* event, const char* statusText,
                                    ShowAdsStatus status) {
    // With nothing pending there is no event and no callback, so a repeated notification for the
    // same video counts once.
    auto pending = _queueCallBackResultRewardAds.find(placement);
    if (pending == _queueCallBackResultRewardAds.end()) {
        return;
    }
    ShowAdsCallback callback = std::move(pending->second);
    _queueCallBackResultRewardAds.erase(pending);
    // Names and values alternate: a completed request for "Default" sends status = "1" and id =
    // "Default".
    sendEvent(event, {"status", statusText, "id", placement});
    if (callback) {
        callback(status);
    }
}

void VynAdsManager::OnRewardAdsCompleted(const std::string& placement) {
    completePending(placement, "Monetize_video_reward_complete", "1", ShowAdsStatus::SUCCESS);
}

// Uses up the pending callback just as completion does, so a reward notification that comes
// afterwards finds nothing to complete.
void VynAdsManager::OnRewardAdsFailed(const std::string& placement) {
    completePending(placement, "Monetize_video_reward_faile", "0", ShowAdsStatus::SKIPPED);
}

void VynAdsManager::FakeSuccess() {
    OnRewardAdsCompleted(defaultAdPlacement);
}

void VynAdsManager::TestShowRewardAds() {
    plat::logLine("Vyn TestShowRewardAds");
    if (plat::AdNetwork* network = adNetwork(world())) {
        network->showRewarded();
    }
}

std::vector<std::string> VynAdsManager::pendingRewardedPlacements() const {
    std::vector<std::string> placements;
    for (const auto& [placement, callback] : _queueCallBackResultRewardAds) {
        placements.push_back(placement);
    }
    return placements;
}

// --- interstitial notifications ---

void VynAdsManager::InterstitialAdReadyEvent() {
    plat::logLine("Vyn:  I got InterstitialAdReadyEvent");
    sendEvent("Monetize_interstital_success");
}

void VynAdsManager::InterstitialAdLoadFailedEvent(const plat::AdError& error) {
    plat::logLine("Vyn:  I got InterstitialAdLoadFailedEvent, code: " + errorText(error));
    sendEvent("interstitial_load_failed");
}

void VynAdsManager::InterstitialAdShowSucceededEvent() {
    plat::logLine("Vyn:  I got InterstitialAdShowSucceededEvent");
}

void VynAdsManager::InterstitialAdShowFailedEvent(const plat::AdError& error) {
    plat::logLine("Vyn:  I got InterstitialAdShowFailedEvent, code :  " + errorText(error));
}

void VynAdsManager::InterstitialAdClickedEvent() {
    plat::logLine("Vyn:  I got InterstitialAdClickedEvent");
}

void VynAdsManager::InterstitialAdOpenedEvent() {
    plat::logLine("Vyn:  I got InterstitialAdOpenedEvent");
}

// The ad just shown is used up, so another is requested now to be ready for the next
// ShowInterstitialAd.
void VynAdsManager::InterstitialAdClosedEvent() {
    plat::logLine("OnInterstitialAdClosedEvent");
    LoadInterstitial();
}

// --- rewarded notifications ---

void VynAdsManager::RewardedVideoAdOpenedEvent() {
    plat::logLine("Vyn RewardVideoAdOpenedEvent");
    sendEvent("RewardVideoAdOpenedEvent");
}

void VynAdsManager::RewardedVideoAdClosedEvent() {
    plat::logLine("Vyn:  I got RewardedVideoAdClosedEvent");
}

void VynAdsManager::RewardedVideoAvailabilityChangedEvent(bool available) {
    plat::logLine(std::string("Vyn OnRewardedVideoAvailabilityChangedEvent - ") + trueFalse(available));
    rewardedVideoAvailability = available;
    sendEvent(available ? "video_rewards_load_success" : "video_rewards_load_failed");
}

void VynAdsManager::RewardedVideoAdStartedEvent() {
    plat::logLine("Vyn:  I got RewardedVideoAdStartedEvent");
}

void VynAdsManager::RewardedVideoAdEndedEvent() {
    plat::logLine("Vyn:  I got RewardedVideoAdEndedEvent");
}

// The reward, not the end or closing of the video, completes the request. The callback is looked
// up under defaultAdPlacement, the key ShowRewardAds filed it under, so that member must not
// change while a request is pending.
void VynAdsManager::RewardedVideoAdRewardedEvent(const plat::AdPlacement& placement) {
    plat::logLine("Vyn:  I got RewardedVideoAdRewardedEvent, amount = " +
                  std::to_string(placement.rewardAmount) + " name = " + placement.rewardName);
    OnRewardAdsCompleted(defaultAdPlacement);
}

// The error becomes part of the event name: code 7 with the description "no fill" sends
// "RewardedVideoAdShowFailedEvent:7, description: no fill".
void VynAdsManager::RewardedVideoAdShowFailedEvent(const plat::AdError& error) {
    plat::logLine("Vyn:  I got RewardedVideoAdShowFailedEvent, code :  " + errorText(error));
    sendEvent(
        fmt::format("RewardedVideoAdShowFailedEvent:{}, description: {}", error.code, error.description));
}

void VynAdsManager::RewardVideoAdsClickedEvent(
    const plat::AdPlacement& /*the click is counted, not its placement*/) {
    sendEvent("video_rewards_click");
}

// --- banner notifications ---

void VynAdsManager::BannerAdLoadedEvent() {
    plat::logLine("Vyn:  I got BannerAdLoadedEvent");
}

void VynAdsManager::BannerAdLoadFailedEvent(const plat::AdError& error) {
    plat::logLine("Vyn:  I got BannerAdLoadFailedEvent, code: " + errorText(error));
}

void VynAdsManager::BannerAdClickedEvent() {
    plat::logLine("Vyn:  I got BannerAdClickedEvent");
}

void VynAdsManager::BannerAdLeftApplicationEvent() {
    plat::logLine("Vyn:  I got BannerAdLeftApplicationEvent");
}

} // namespace Vyn
