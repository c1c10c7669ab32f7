#pragma once
// The ad network of this build. Loads take a set latency and fill by chance (a seeded draw, so
// runs repeat); shown ads play for a set length and then close by themselves or wait to be
// closed; the reward comes before or after the close. Tests and session scripts can also drive
// every outcome step by step. Notifications always reach listeners through the main-thread queue,
// at the start of the next frame. Its clock is frame time and stands still while the app is paused.
#include "platform/ads/AdNetwork.h"
#include "platform/ads/AdPlaceholders.h"

#include <cstdint>
#include <functional>
#include <iosfwd>
#include <memory>
#include <optional>
#include <random>
#include <string>

namespace plat {

class World;

enum class RewardTiming { BeforeClose, AfterClose };
enum class ShowingAd { None, Interstitial, Rewarded };
// When the network draws its ads on screen (AdPlaceholders).
enum class AdDisplay { InWindow, Always, Never };

struct LocalAdNetworkSettings {
    // Chance from 0 to 1 that a load of each format finds an ad.
    double interstitialFill = 1.0;
    double rewardedFill = 1.0;
    double bannerFill = 1.0;
    double loadSeconds = 1.0;
    // How long a shown ad plays; a rewarded video has earned its reward at the end.
    double showSeconds = 5.0;
    // The ad closes itself once played; otherwise it waits for closeShowingAd() (its close control).
    bool closeWhenPlayed = true;
    RewardTiming rewardTiming = RewardTiming::BeforeClose;
    AdError noFill{509, "No ads to show"};
    AdError nothingLoaded{520, "Show called with no ad loaded"};
    AdError alreadyShowing{521, "Show called while another ad is showing"};
    AdPlacement reward{"Reward", 1, "DefaultRewardedVideo"};
    std::uint32_t seed = 1;
    AdDisplay display = AdDisplay::InWindow;
    // Integration report and, with adapter debug on, one line per request (nullptr: silent).
    std::ostream* debugOutput = nullptr;
};

class LocalAdNetwork : public AdNetwork {
public:
    static constexpr std::string_view kEngineVersion = "1.0";

    LocalAdNetwork(World& world, LocalAdNetworkSettings settings);
    ~LocalAdNetwork() override;
    LocalAdNetwork(const LocalAdNetwork&) = delete;
    LocalAdNetwork& operator=(const LocalAdNetwork&) = delete;

    // Installs a new one as the world's AdNetwork.
    static LocalAdNetwork& install(World& world, LocalAdNetworkSettings settings = {});

    void checkIntegration() override;
    std::string engineVersion() const override { return std::string(kEngineVersion); }
    void start(const std::string& appKey) override;
    void setAdapterDebug(bool on) override { adapterDebug_ = on; }
    void notifyAppPaused(bool paused) override;
    bool interstitialReady() const override { return interstitial_.loaded; }
    void loadInterstitial() override;
    void showInterstitial() override;
    bool rewardedAvailable() const override { return rewarded_.loaded; }
    void showRewarded() override;
    void loadBanner(BannerSize size, BannerPosition position) override;
    void destroyBanner() override;

    // --- step-by-step control (tests, session scripts, the placeholders' controls) ---
    void setInterstitialFill(double chance) { settings_.interstitialFill = chance; }
    // No interstitial any more: the loaded one (if any) is dropped and loads find no fill.
    void emptyInterstitials();
    void setRewardedFill(double chance) { settings_.rewardedFill = chance; }
    void setBannerFill(double chance) { settings_.bannerFill = chance; }
    // Ends any load in progress with an interstitial ready.
    void makeInterstitialReady();
    void failInterstitialLoad(const AdError& error);
    // A rewarded video is there or not from now on (fill becomes 1 or 0).
    void setRewardedAvailable(bool available);
    // The showing rewarded video has been watched to its end.
    void grantReward();
    void closeShowingAd();
    void clickShowingAd();
    // The next show request of either format fails with this error.
    void failNextShow(const AdError& error) { nextShowFailure_ = error; }
    void failBannerLoad(const AdError& error);
    void clickBanner();

    // --- what happened ---
    bool started() const { return started_; }
    const std::string& appKey() const { return appKey_; }
    bool adapterDebug() const { return adapterDebug_; }
    bool paused() const { return paused_; }
    bool integrationChecked() const { return integrationChecked_; }
    int interstitialLoadRequests() const { return interstitial_.requests; }
    int interstitialShowRequests() const { return interstitial_.shows; }
    int rewardedShowRequests() const { return rewarded_.shows; }
    int bannerLoadRequests() const { return banner_.requests; }
    bool bannerVisible() const { return banner_.loaded; }
    BannerPosition bannerPosition() const { return bannerPosition_; }
    ShowingAd showing() const { return show_.kind; }
    // The showing ad has played to its end (a rewarded video has earned its reward).
    bool showPlayed() const { return show_.played; }
    const LocalAdNetworkSettings& settings() const { return settings_; }
    // Draws the ads from now on, as in a window (for headless screenshots and taps).
    void drawAlways() { settings_.display = AdDisplay::Always; }

private:
    struct Format {
        bool loaded = false;
        std::optional<double> dueAt; // a load in progress
        bool held = false;           // asked for before start()
        int requests = 0;            // loads asked for
        int shows = 0;               // shows asked for
    };
    struct Show {
        ShowingAd kind = ShowingAd::None;
        double playedAt = 0.0;
        bool played = false;
    };

    void advance();
    void finishDueLoads();
    void finishInterstitialLoad();
    void finishRewardedLoad();
    void finishBannerLoad();
    void beginLoad(Format& format);
    std::optional<AdError> takeShowRefusal(bool loaded);
    // Counts the request; false (and the failure notified) when it cannot be shown.
    bool beginShow(ShowingAd kind, Format& format, ListenerList<const AdError&> AdNotifications::*failed);
    void finishPlaying();
    void reportRewardedAvailability(bool available);
    bool draw(double chance);
    bool due(const Format& format) const { return format.dueAt && *format.dueAt <= clock_; }
    void notify(std::function<void(AdNotifications&)> raise);
    void debug(const std::string& text) const;
    bool displayWanted() const;

    World& world_;
    int hook_ = 0;
    LocalAdNetworkSettings settings_;
    std::mt19937 random_;
    std::shared_ptr<bool> alive_ = std::make_shared<bool>(true);
    double clock_ = 0.0;
    bool started_ = false;
    bool adapterDebug_ = false;
    bool paused_ = false;
    bool integrationChecked_ = false;
    std::string appKey_;
    Format interstitial_;
    Format rewarded_;
    Format banner_;
    BannerPosition bannerPosition_ = BannerPosition::Bottom;
    std::optional<bool> reportedAvailability_;
    Show show_;
    std::optional<AdError> nextShowFailure_;
    AdPlaceholders placeholders_{world_, *this};
};

} // namespace plat
