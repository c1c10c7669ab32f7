#pragma once
// The ad-mediation service as the game sees it: start-up, interstitials, rewarded videos, a
// banner, and notifications about them. Installed in the world by the app (or a test) and found
// with World::ifInstalled<AdNetwork>().
#include "platform/ads/AdNotifications.h"
#include "platform/ads/AdTypes.h"
#include "platform/engine/WorldService.h"

#include <string>
#include <string_view>

namespace plat {

class AdNetwork : public WorldService {
public:
    static constexpr std::string_view kInstalledBy =
        "app::PlatformServices::install (plat::LocalAdNetwork::install)";

    // The calls' own names, for callers that log which step they take.
    static constexpr std::string_view kCheckIntegrationCall = "checkIntegration";
    static constexpr std::string_view kStartCall = "start";

    // Reports missing or inconsistent ad sources on the network's debug output.
    virtual void checkIntegration() = 0;
    // The version of the engine the network believes it runs in.
    virtual std::string engineVersion() const = 0;
    // Loads asked for before start() are held and begin once it has run.
    virtual void start(const std::string& appKey) = 0;
    virtual void setAdapterDebug(bool on) = 0;
    virtual void notifyAppPaused(bool paused) = 0;

    virtual bool interstitialReady() const = 0;
    virtual void loadInterstitial() = 0;
    virtual void showInterstitial() = 0;

    // Rewarded videos load by themselves once started; availability changes are notified.
    virtual bool rewardedAvailable() const = 0;
    virtual void showRewarded() = 0;

    virtual void loadBanner(BannerSize size, BannerPosition position) = 0;
    virtual void destroyBanner() = 0;

    AdNotifications& notifications() { return notifications_; }

private:
    AdNotifications notifications_;
};

} // namespace plat
