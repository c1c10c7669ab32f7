#pragma once
// The ad network's notifications. Listeners register with add(owner, method) and leave with
// remove(owner, method); registering the same handler twice keeps one registration. The network
// raises them on the main thread only.
#include "platform/ads/AdTypes.h"
#include "platform/engine/ListenerList.h"

namespace plat {

struct AdNotifications {
    ListenerList<> interstitialReady;
    ListenerList<const AdError&> interstitialLoadFailed;
    ListenerList<> interstitialShowSucceeded;
    ListenerList<const AdError&> interstitialShowFailed;
    ListenerList<> interstitialClicked;
    ListenerList<> interstitialOpened;
    ListenerList<> interstitialClosed;

    ListenerList<> rewardedOpened;
    ListenerList<> rewardedClosed;
    ListenerList<bool> rewardedAvailabilityChanged;
    ListenerList<> rewardedStarted;
    ListenerList<> rewardedEnded;
    ListenerList<const AdPlacement&> rewardedRewarded;
    ListenerList<const AdError&> rewardedShowFailed;
    ListenerList<const AdPlacement&> rewardedClicked;

    ListenerList<> bannerLoaded;
    ListenerList<const AdError&> bannerLoadFailed;
    ListenerList<> bannerClicked;
    ListenerList<> bannerLeftApplication;
};

} // namespace plat
