/*
 * Simulates an ad network on a clock that the frame hook moves forward. A load sets a due time, a
 * random draw decides it once that time is reached, and a show uses up the loaded ad and runs
 * until it has played. State changes at once, but listeners are told later through notify(), so by
 * then the state may have moved on. The step-by-step methods change the same state as the timed
 * path and mostly share its code, so both give the same notifications.
 */
#include "platform/ads/LocalAdNetwork.h"

#include "platform/engine/World.h"
#include "platform/render/Renderer.h"
#include "platform/ui/SafeArea.h"

#include <ostream>

namespace plat {

// settings_ must stay declared before random_, because the generator takes its seed from the
// member filled just before it.
LocalAdNetwork::LocalAdNetwork(World& world, LocalAdNetworkSettings settings)
    : world_(world), settings_(std::move(settings)), random_(settings_.seed) {
    hook_ = world_.addFrameHook(FramePhase::Events, [this] { advance(); });
}

LocalAdNetwork::~LocalAdNetwork() {
    // The hook captures this, so it has to be gone before the object is.
    world_.removeFrameHook(hook_);
}

LocalAdNetwork& LocalAdNetwork::install(World& world, LocalAdNetworkSettings settings) {
    auto service = std::make_unique<LocalAdNetwork>(world, std::move(settings));
    // Taken before the move below, which leaves the pointer null but the object where it is.
    LocalAdNetwork& installed = *service;
    world.installService<AdNetwork>(std::move(service));
    // Its banner covers the bottom of the screen in every run: the game lays itself out above it.
    world.require<SafeArea>().reserveBottom(AdPlaceholders::kBannerHeight);
    return installed;
}

void LocalAdNetwork::checkIntegration() {
    integrationChecked_ = true;
    if (settings_.debugOutput == nullptr) {
        return;
    }
    auto report = [this](const char* format, double fill) {
        // Both ends count as valid. The result only affects the report: draw() still uses a fill
        // of 1.5, which then succeeds each time.
        const bool sane = fill >= 0.0 && fill <= 1.0;
        *settings_.debugOutput << "LocalAdNetwork: " << format
                               << (sane ? " - VERIFIED" : " - fill out of 0..1") << '\n';
    };
    report("interstitial", settings_.interstitialFill);
    report("rewarded video", settings_.rewardedFill);
    report("banner", settings_.bannerFill);
}

void LocalAdNetwork::start(const std::string& appKey) {
    if (started_) {
        debug("start ignored: already started");
        return;
    }
    // A refused start leaves started_ false, so a later call with a key can still succeed.
    if (appKey.empty()) {
        debug("start refused: no application key");
        return;
    }
    started_ = true;
    appKey_ = appKey;
    debug("started");
    for (Format* format : {&interstitial_, &banner_}) {
        // The exchange clears the flag as it reads it. started_ must already be true here, or
        // beginLoad() would simply hold the load again.
        if (std::exchange(format->held, false)) {
            beginLoad(*format);
        }
    }
    beginLoad(rewarded_);
}

void LocalAdNetwork::notifyAppPaused(bool paused) {
    // Due times stay untouched. As advance() stops the clock, a load with 0.4 seconds left still
    // has 0.4 left after resuming.
    paused_ = paused;
    debug(paused ? "paused" : "resumed");
}

void LocalAdNetwork::beginLoad(Format& format) {
    if (!started_) {
        format.held = true;
        return;
    }
    // A format has at most one load in progress and one ad in stock. A request beyond that brings
    // no notification of its own, though its caller has already counted it.
    if (format.loaded || format.dueAt) {
        debug("load ignored: already loaded or loading");
        return;
    }
    // With the default second of latency, a load begun at clock 2.0 finishes in the first frame
    // whose clock reaches 3.0.
    format.dueAt = clock_ + settings_.loadSeconds;
}

void LocalAdNetwork::loadInterstitial() {
    ++interstitial_.requests;
    debug("interstitial load requested");
    beginLoad(interstitial_);
}

std::optional<AdError> LocalAdNetwork::takeShowRefusal(bool loaded) {
    // A planned failure is checked first and used up by this one request, even if the request
    // would have been refused anyway.
    if (nextShowFailure_) {
        return std::exchange(nextShowFailure_, std::nullopt);
    }
    if (show_.kind != ShowingAd::None) {
        return settings_.alreadyShowing;
    }
    if (!loaded) {
        return settings_.nothingLoaded;
    }
    return std::nullopt;
}

// The member pointer names the format's own failure list, so both formats share this path. The
// error is copied into the closure because the list is raised after this call has returned.
bool LocalAdNetwork::beginShow(ShowingAd kind, Format& format,
                               ListenerList<const AdError&> AdNotifications::*failed) {
    ++format.shows;
    debug(kind == ShowingAd::Interstitial ? "interstitial show requested" : "rewarded video show requested");
    if (std::optional<AdError> failure = takeShowRefusal(format.loaded)) {
        notify([failed, error = *failure](AdNotifications& n) { (n.*failed).raise(error); });
        return false;
    }
    // Showing uses up the ad. Another interstitial needs a new loadInterstitial(), while
    // closeShowingAd() starts the next rewarded load.
    format.loaded = false;
    show_ = {kind, clock_ + settings_.showSeconds, false};
    return true;
}

void LocalAdNetwork::showInterstitial() {
    if (beginShow(ShowingAd::Interstitial, interstitial_, &AdNotifications::interstitialShowFailed)) {
        notify([](AdNotifications& n) {
            n.interstitialOpened.raise();
            n.interstitialShowSucceeded.raise();
        });
    }
}

void LocalAdNetwork::showRewarded() {
    if (beginShow(ShowingAd::Rewarded, rewarded_, &AdNotifications::rewardedShowFailed)) {
        // Posted separately from the start notice so that the availability change falls between
        // the two.
        notify([](AdNotifications& n) { n.rewardedOpened.raise(); });
        // The video on screen is no longer available to show.
        reportRewardedAvailability(false);
        notify([](AdNotifications& n) { n.rewardedStarted.raise(); });
    }
}

void LocalAdNetwork::loadBanner(BannerSize /*only full width exists*/, BannerPosition position) {
    ++banner_.requests;
    bannerPosition_ = position;
    debug("banner load requested");
    beginLoad(banner_);
}

void LocalAdNetwork::destroyBanner() {
    // Drops the loaded banner, a load in progress and a held request, but carries the counters
    // over. Listeners are not told.
    banner_ = Format{false, std::nullopt, false, banner_.requests, banner_.shows};
    debug("banner destroyed");
}

void LocalAdNetwork::makeInterstitialReady() {
    interstitial_.dueAt.reset();
    interstitial_.loaded = true;
    notify([](AdNotifications& n) { n.interstitialReady.raise(); });
}

void LocalAdNetwork::emptyInterstitials() {
    // A load in progress keeps its due time and then fails with noFill, because no roll is below
    // zero.
    settings_.interstitialFill = 0.0;
    interstitial_.loaded = false;
}

void LocalAdNetwork::failInterstitialLoad(const AdError& error) {
    interstitial_.dueAt.reset();
    interstitial_.loaded = false;
    notify([error](AdNotifications& n) { n.interstitialLoadFailed.raise(error); });
}

void LocalAdNetwork::setRewardedAvailable(bool available) {
    settings_.rewardedFill = available ? 1.0 : 0.0;
    // Clearing the due time also ends the background retries, so a pending draw cannot overturn
    // the value set here.
    rewarded_.dueAt.reset();
    rewarded_.loaded = available;
    // Recorded by hand because this path notifies even when the value is unchanged. A later report
    // of the same value is then dropped.
    reportedAvailability_ = available;
    notify([available](AdNotifications& n) { n.rewardedAvailabilityChanged.raise(available); });
}

void LocalAdNetwork::grantReward() {
    // Refusing a video that has already played keeps a second claim from paying twice.
    if (show_.kind == ShowingAd::Rewarded && !show_.played) {
        finishPlaying();
    }
}

void LocalAdNetwork::closeShowingAd() {
    // The copy keeps the kind and the played flag after the reset. With nothing showing, the kind
    // is None and the call has no effect.
    const Show closing = std::exchange(show_, Show{});
    if (closing.kind == ShowingAd::Interstitial) {
        notify([](AdNotifications& n) { n.interstitialClosed.raise(); });
    } else if (closing.kind == ShowingAd::Rewarded) {
        // A video closed before its end earns nothing. Under BeforeClose the reward was already
        // sent by finishPlaying(), so it is not repeated here.
        const bool rewardNow = closing.played && settings_.rewardTiming == RewardTiming::AfterClose;
        notify([rewardNow, reward = settings_.reward](AdNotifications& n) {
            n.rewardedClosed.raise();
            if (rewardNow) {
                n.rewardedRewarded.raise(reward);
            }
        });
        beginLoad(rewarded_);
    }
}

void LocalAdNetwork::clickShowingAd() {
    if (show_.kind == ShowingAd::Interstitial) {
        notify([](AdNotifications& n) { n.interstitialClicked.raise(); });
    } else if (show_.kind == ShowingAd::Rewarded) {
        notify([reward = settings_.reward](AdNotifications& n) { n.rewardedClicked.raise(reward); });
    }
}

void LocalAdNetwork::failBannerLoad(const AdError& error) {
    banner_.dueAt.reset();
    banner_.loaded = false;
    notify([error](AdNotifications& n) { n.bannerLoadFailed.raise(error); });
}

void LocalAdNetwork::clickBanner() {
    if (banner_.loaded) {
        notify([](AdNotifications& n) {
            n.bannerClicked.raise();
            n.bannerLeftApplication.raise();
        });
    }
}

void LocalAdNetwork::advance() {
    if (!paused_) {
        // Unscaled time keeps loads and shows running at their own pace when the game slows or
        // stops its time scale.
        clock_ += world_.time().unscaledDeltaTime;
        finishDueLoads();
        if (show_.kind != ShowingAd::None && !show_.played && show_.playedAt <= clock_) {
            finishPlaying();
        }
    }
    // Kept outside the pause check, so a control pressed while the app is paused still changes
    // what is on screen.
    if (displayWanted()) {
        placeholders_.sync();
    }
}

bool LocalAdNetwork::displayWanted() const {
    if (settings_.display != AdDisplay::InWindow) {
        return settings_.display == AdDisplay::Always;
    }
    // A world that draws nothing (a test's) has no renderer, and so no window.
    const Renderer* renderer = world_.ifInstalled<Renderer>();
    return renderer != nullptr && renderer->hasWindow();
}

void LocalAdNetwork::finishDueLoads() {
    if (due(interstitial_)) {
        finishInterstitialLoad();
    }
    if (due(rewarded_)) {
        finishRewardedLoad();
    }
    if (due(banner_)) {
        finishBannerLoad();
    }
}

void LocalAdNetwork::finishInterstitialLoad() {
    interstitial_.dueAt.reset();
    if (draw(settings_.interstitialFill)) {
        makeInterstitialReady();
    } else {
        failInterstitialLoad(settings_.noFill);
    }
}

// With a fill of 0 this repeats after each load time without end, yet listeners hear of it at most
// once, since reportRewardedAvailability() drops repeats. The retry gets a new due time, so it is
// never drawn again within the same call.
void LocalAdNetwork::finishRewardedLoad() {
    rewarded_.dueAt.reset();
    rewarded_.loaded = draw(settings_.rewardedFill);
    reportRewardedAvailability(rewarded_.loaded);
    if (!rewarded_.loaded) {
        // Rewarded videos keep trying in the background until one fills.
        beginLoad(rewarded_);
    }
}

void LocalAdNetwork::finishBannerLoad() {
    // Must be cleared first: a due time left in place would be drawn again next frame and would
    // make beginLoad() ignore new requests.
    banner_.dueAt.reset();
    if (draw(settings_.bannerFill)) {
        banner_.loaded = true;
        notify([](AdNotifications& n) { n.bannerLoaded.raise(); });
    } else {
        failBannerLoad(settings_.noFill);
    }
}

void LocalAdNetwork::finishPlaying() {
    // Set before any close below, because closeShowingAd() reads it to decide whether an
    // AfterClose reward is due.
    show_.played = true;
    const bool rewardNow =
        show_.kind == ShowingAd::Rewarded && settings_.rewardTiming == RewardTiming::BeforeClose;
    if (show_.kind == ShowingAd::Rewarded) {
        notify([rewardNow, reward = settings_.reward](AdNotifications& n) {
            n.rewardedEnded.raise();
            if (rewardNow) {
                n.rewardedRewarded.raise(reward);
            }
        });
    }
    // The order listeners see follows from this: ended, rewarded, closed with BeforeClose, and
    // ended, closed, rewarded with AfterClose. An interstitial only reports its close.
    if (settings_.closeWhenPlayed) {
        closeShowingAd();
    }
}

void LocalAdNetwork::reportRewardedAvailability(bool available) {
    // The optional starts empty and so equals neither value, which lets the first result through
    // even when it is false.
    if (reportedAvailability_ == available) {
        return;
    }
    reportedAvailability_ = available;
    notify([available](AdNotifications& n) { n.rewardedAvailabilityChanged.raise(available); });
}

bool LocalAdNetwork::draw(double chance) {
    // The generator gives whole numbers from 0 to 4294967295, so the roll lies in 0 up to but not
    // including 1. A chance of 1 therefore always fills and 0 never does, while 0.25 fills for
    // numbers below 1073741824.
    const double roll = static_cast<double>(random_()) / 4294967296.0;
    return roll < chance;
}

// The closure runs later from the main-thread queue, so it must own what it raises and not refer
// to the caller's locals.
void LocalAdNetwork::notify(std::function<void(AdNotifications&)> raise) {
    world_.mainThread().post([this, alive = std::weak_ptr<bool>(alive_), raise = std::move(raise)] {
        // alive_ is owned by this object alone, so the weak pointer expires with it and a
        // notification still queued then touches nothing.
        if (!alive.expired()) {
            raise(notifications());
        }
    });
}

void LocalAdNetwork::debug(const std::string& text) const {
    if (adapterDebug_ && settings_.debugOutput != nullptr) {
        *settings_.debugOutput << "LocalAdNetwork: " << text << '\n';
    }
}

} // namespace plat
