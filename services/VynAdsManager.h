#pragma once
// The single owner of the ad network: its start-up, the 19 notification handlers (subscribed while
// active), interstitials, the banner and rewarded videos with their pending result callbacks and
// the optional spacing between time-checked videos, remembered across runs.
#include "platform/ads/AdTypes.h"
#include "platform/engine/Component.h"
#include "platform/engine/Ref.h"
#include "platform/engine/Routine.h"
#include "services/ShowAdsStatus.h"

#include <map>
#include <string>
#include <vector>

namespace plat {
class AdNetwork;
class SceneObject;
} // namespace plat

namespace Vyn {

class VynAdsManager : public plat::Clonable<VynAdsManager> {
public:
    static constexpr const char* kDefaultAppKey = "7fa2e41c3";
    static constexpr const char* kLastTimeShowRewardsKey = "last_time_show_rewards";

    // The live ad manager, or nullptr.
    static VynAdsManager* Instance() { return _instance.get(); }

    plat::Routine AdversitiseInit();

    void ShowInterstitialAd(const ShowAdsCallback& callback);
    void LoadInterstitial();
    bool CheckDisplayInterstitial() const { return true; }
    void LoadBanner();
    void DisplayBanner() {}
    void HideBanner() {}
    void DestroyBanner();
    void TestShowIntestitialAds();
    void SetCountAds() { ++countInterstitial; }
    void ResetCount() { countInterstitial = 0; }

    static bool IsRewardAdsReady(const std::string& placement);
    void ShowRewardAds(const std::string& placement, ShowAdsCallback callback);
    void ShowVideoRewards(ShowAdsCallback callback, bool isCheckTime);
    void OnRewardAdsCompleted(const std::string& placement);
    void OnRewardAdsFailed(const std::string& placement);
    void FakeSuccess();
    void TestShowRewardAds();

    // Placements with a result callback waiting (in practice at most "Default").
    std::vector<std::string> pendingRewardedPlacements() const;

    void visitRefs(plat::RefVisitor& visit) override { visit(fakeAds); }

    // Handed to the network's start-up; a build setting, never logged.
    std::string appKey = kDefaultAppKey;
    std::string defaultAdPlacement = "Default";
    bool isInit = false;
    bool TestMode = false;
    plat::Ref<plat::SceneObject> fakeAds;
    bool rewardedVideoAvailability = false;
    int countInterstitial = 0;

    // Notification handlers.
    void InterstitialAdReadyEvent();
    void InterstitialAdLoadFailedEvent(const plat::AdError& error);
    void InterstitialAdShowSucceededEvent();
    void InterstitialAdShowFailedEvent(const plat::AdError& error);
    void InterstitialAdClickedEvent();
    void InterstitialAdOpenedEvent();
    void InterstitialAdClosedEvent();
    void RewardedVideoAdOpenedEvent();
    void RewardedVideoAdClosedEvent();
    void RewardedVideoAvailabilityChangedEvent(bool available);
    void RewardedVideoAdStartedEvent();
    void RewardedVideoAdEndedEvent();
    void RewardedVideoAdRewardedEvent(const plat::AdPlacement& placement);
    void RewardedVideoAdShowFailedEvent(const plat::AdError& error);
    void RewardVideoAdsClickedEvent(const plat::AdPlacement& placement);
    void BannerAdLoadedEvent();
    void BannerAdLoadFailedEvent(const plat::AdError& error);
    void BannerAdClickedEvent();
    void BannerAdLeftApplicationEvent();

protected:
    void onCreated() override;
    void onActivated() override;
    void onDeactivated() override;
    void onAppPause(bool paused) override;

private:
    template <class Visit> void forEachSubscription(plat::AdNetwork& network, Visit visit);
    bool timeCheckPasses() const;
    // Takes the pending callback of `placement` out (so a callback that asks for the next video
    // keeps its new request), sends the event and reports `status`.
    void completePending(const std::string& placement, const char* event, const char* statusText,
                         ShowAdsStatus status);

    static inline plat::Ref<VynAdsManager> _instance;
    std::map<std::string, ShowAdsCallback> _queueCallBackResultRewardAds;
};

} // namespace Vyn
