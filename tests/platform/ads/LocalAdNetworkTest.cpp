/*
 * Checks the local ad network by asking it for ads, letting frames pass and comparing the
 * notifications heard with an expected list. Requests change the network's state at once, while
 * notifications go through the world's main-thread queue and are heard when a frame runs it.
 * Listener turns what it hears into lines of text, so one comparison covers the order, the
 * arguments and the absence of anything else. Most cases first start the network and let the first
 * rewarded video load, then look only at what follows.
 */
#include "platform/ads/LocalAdNetwork.h"
#include "tests/support/TestWorld.h"

#include <cmath>
#include <sstream>
#include <string>
#include <utility>
#include <vector>

namespace {

using Heard = std::vector<std::string>;

// Listens to all 19 notifications and writes down what it heard, in order.
class Listener {
public:
    // The handlers capture this, so the listener has to stay at its address while the network can
    // still notify it. The four helpers differ in the arguments a notification carries, and thus
    // in the text they write.
    explicit Listener(plat::AdNotifications& n) {
        plain(n.interstitialReady, "interstitialReady");
        error(n.interstitialLoadFailed, "interstitialLoadFailed");
        plain(n.interstitialShowSucceeded, "interstitialShowSucceeded");
        error(n.interstitialShowFailed, "interstitialShowFailed");
        plain(n.interstitialClicked, "interstitialClicked");
        plain(n.interstitialOpened, "interstitialOpened");
        plain(n.interstitialClosed, "interstitialClosed");
        plain(n.rewardedOpened, "rewardedOpened");
        plain(n.rewardedClosed, "rewardedClosed");
        n.rewardedAvailabilityChanged.add(key(), [this](bool available) {
            heard.push_back(std::string("rewardedAvailable ") + (available ? "true" : "false"));
        });
        plain(n.rewardedStarted, "rewardedStarted");
        plain(n.rewardedEnded, "rewardedEnded");
        placement(n.rewardedRewarded, "rewardedRewarded");
        error(n.rewardedShowFailed, "rewardedShowFailed");
        placement(n.rewardedClicked, "rewardedClicked");
        plain(n.bannerLoaded, "bannerLoaded");
        error(n.bannerLoadFailed, "bannerLoadFailed");
        plain(n.bannerClicked, "bannerClicked");
        plain(n.bannerLeftApplication, "bannerLeftApplication");
    }

    // What was heard since the last call.
    Heard take() { return std::exchange(heard, {}); }

    // Read directly where a test wants to see that nothing has arrived yet, and through take where
    // the next check should begin with an empty list.
    Heard heard;

private:
    // A fresh tag for each handler gives the registrations of one listener different keys, since
    // they share the same owner.
    plat::HandlerKey key() { return plat::HandlerKey(this, ++tag_); }
    void plain(plat::ListenerList<>& list, const std::string& name) {
        list.add(key(), [this, name] { heard.push_back(name); });
    }
    // Written as name, code and description, for example "interstitialLoadFailed 509 No ads to
    // show".
    void error(plat::ListenerList<const plat::AdError&>& list, const std::string& name) {
        list.add(key(), [this, name](const plat::AdError& e) {
            heard.push_back(name + " " + std::to_string(e.code) + " " + e.description);
        });
    }
    // Written as name, reward, amount and placement, for example "rewardedRewarded Reward 1
    // DefaultRewardedVideo".
    void placement(plat::ListenerList<const plat::AdPlacement&>& list, const std::string& name) {
        list.add(key(), [this, name](const plat::AdPlacement& p) {
            heard.push_back(name + " " + p.rewardName + " " + std::to_string(p.rewardAmount) + " " +
                            p.placementName);
        });
    }
    int tag_ = 0;
};

// The settings come in through the constructor so that a derived fixture can change them before
// the network is installed.
class AdNetwork : public kyrtest::TestWorld {
protected:
    explicit AdNetwork(plat::LocalAdNetworkSettings settings = {})
        : network(plat::LocalAdNetwork::install(world, std::move(settings))),
          listener(network.notifications()) {}

    // Counts 60 frames to the second, so 1.05 becomes 63 frames. Rounding matters because a
    // product that falls just under a whole number would lose a frame if it were cut off.
    void seconds(double s) { frames(static_cast<int>(std::lround(s * 60.0))); }

    // Started, with the first rewarded video loaded and its notification taken.
    void startAndSettle() {
        network.start("key");
        // A load takes about a second; the extra 0.05 puts the check safely past it without
        // reaching the end of a second load.
        seconds(1.05);
        listener.take();
    }

    // Declared before the listener, whose initialiser already uses the network; members are built
    // in the order of declaration.
    plat::LocalAdNetwork& network;
    Listener listener;
};

TEST_F(AdNetwork, NotificationsWaitForTheMainThreadQueue) {
    // The ad is made ready at once, but its notification sits in the queue until the next frame,
    // which is why the first look finds nothing.
    network.makeInterstitialReady();
    EXPECT_TRUE(listener.heard.empty());
    EXPECT_FALSE(world.mainThread().empty());
    frames(1);
    EXPECT_EQ(listener.take(), Heard{"interstitialReady"});
}

TEST_F(AdNetwork, LoadsAskedForBeforeTheStartBeginWithIt) {
    // Before the start the requests are counted and remembered, yet five seconds bring no result,
    // since their time only begins to run with the start.
    network.loadBanner(plat::BannerSize::FullWidth, plat::BannerPosition::Bottom);
    network.loadInterstitial();
    seconds(5);
    EXPECT_TRUE(listener.take().empty());
    EXPECT_EQ(network.bannerLoadRequests(), 1);
    EXPECT_EQ(network.interstitialLoadRequests(), 1);

    network.start("key");
    seconds(0.95);
    EXPECT_TRUE(listener.take().empty()) << "a load takes its latency";
    seconds(0.1);
    // The order is that of the network, not of the requests: the banner was asked for first and is
    // reported last.
    EXPECT_EQ(listener.take(), (Heard{"interstitialReady", "rewardedAvailable true", "bannerLoaded"}));
    EXPECT_TRUE(network.interstitialReady());
    EXPECT_TRUE(network.rewardedAvailable());
    EXPECT_TRUE(network.bannerVisible());
}

TEST_F(AdNetwork, AStartWithoutAKeyIsRefused) {
    network.loadInterstitial();
    network.start("");
    seconds(3);
    EXPECT_FALSE(network.started());
    EXPECT_TRUE(listener.take().empty());
    // The refusal leaves nothing behind that would block a later start with a key.
    network.start("key");
    EXPECT_TRUE(network.started());
    EXPECT_EQ(network.appKey(), "key");
}

TEST_F(AdNetwork, AnEmptyNetworkReportsNoFill) {
    network.setInterstitialFill(false);
    network.setBannerFill(false);
    network.setRewardedFill(false);
    // The unfilled rewarded load also reports, but that happens during the settling, and its line
    // is taken there. What remains is one failure for each of the two loads asked for below.
    startAndSettle();
    network.loadInterstitial();
    network.loadBanner(plat::BannerSize::FullWidth, plat::BannerPosition::Bottom);
    seconds(1.05);

    EXPECT_EQ(listener.take(),
              (Heard{"interstitialLoadFailed 509 No ads to show", "bannerLoadFailed 509 No ads to show"}));
    EXPECT_FALSE(network.interstitialReady());
    EXPECT_FALSE(network.bannerVisible());
}

TEST_F(AdNetwork, RewardedVideosKeepLoadingUntilOneFills) {
    network.setRewardedFill(0.0);
    network.start("key");
    // Long enough for several failed tries. Availability is told when it becomes known or changes,
    // so they give one line together, and the retries go on until the fill is raised.
    seconds(5.05);
    EXPECT_EQ(listener.take(), Heard{"rewardedAvailable false"}) << "told once, not at every try";
    network.setRewardedFill(1.0);
    seconds(1.05);
    EXPECT_EQ(listener.take(), Heard{"rewardedAvailable true"});
}

// Fill is a draw from the seeded generator: the same seed gives the same outcomes.
std::vector<bool> interstitialOutcomes(std::uint32_t seed) {
    // A world and a network of its own for each call, so the generator starts from the seed and no
    // earlier draw shifts the sequence.
    plat::World world;
    plat::LocalAdNetworkSettings settings;
    settings.interstitialFill = 0.5;
    settings.seed = seed;
    auto& network = plat::LocalAdNetwork::install(world, settings);
    network.start("key");
    std::vector<bool> outcomes;
    for (int i = 0; i < 24; ++i) {
        network.loadInterstitial();
        // 62 frames are just over one second, enough for a load to finish and its outcome to be
        // read.
        for (int f = 0; f < 62; ++f) {
            world.frame();
        }
        outcomes.push_back(network.interstitialReady());
        // Takes back an ad that did load, so that the next round's reading shows that round's draw
        // and not this one's.
        network.failInterstitialLoad({0, "reset"});
    }
    return outcomes;
}

// With 24 draws at one half, both outcomes must turn up more than three times. The seeds are
// fixed, so the result is the same on each run and does not fail by chance.
TEST(AdNetworkFill, IsSeededAndPartial) {
    const std::vector<bool> first = interstitialOutcomes(7);
    EXPECT_EQ(first, interstitialOutcomes(7));
    EXPECT_NE(first, interstitialOutcomes(8));
    EXPECT_GT(std::count(first.begin(), first.end(), true), 3);
    EXPECT_GT(std::count(first.begin(), first.end(), false), 3);
}

TEST_F(AdNetwork, AnInterstitialPlaysAndClosesItself) {
    startAndSettle();
    network.makeInterstitialReady();
    frames(1);
    listener.take();

    network.showInterstitial();
    // The ad is used up and showing as soon as the call returns; the notifications about it follow
    // with the next frame.
    EXPECT_FALSE(network.interstitialReady());
    EXPECT_EQ(network.showing(), plat::ShowingAd::Interstitial);
    frames(1);
    EXPECT_EQ(listener.take(), (Heard{"interstitialOpened", "interstitialShowSucceeded"}));
    network.clickShowingAd();
    // Five seconds outlast the ad, which closes by itself under the default settings, so the click
    // comes first and the closing after it.
    seconds(5);
    EXPECT_EQ(listener.take(), (Heard{"interstitialClicked", "interstitialClosed"}));
    EXPECT_EQ(network.showing(), plat::ShowingAd::None);
}

// The name becomes part of the test's name, so it may hold only letters, digits and underscores.
struct RewardCase {
    const char* name;
    plat::RewardTiming timing;
    Heard heard;
};

class AdNetworkReward : public AdNetwork, public ::testing::WithParamInterface<RewardCase> {
protected:
    AdNetworkReward() : AdNetwork(withTiming()) {}
    // Static because it runs before the base class is built. GetParam is static as well, so the
    // parameter can be read at that point.
    static plat::LocalAdNetworkSettings withTiming() {
        plat::LocalAdNetworkSettings settings;
        settings.rewardTiming = GetParam().timing;
        return settings;
    }
};

TEST_P(AdNetworkReward, AWatchedVideoRewardsAndLoadsTheNext) {
    startAndSettle();
    network.showRewarded();
    // Covers the whole video and its closing, but ends before the next one has loaded; the
    // availability of that one belongs to the second check.
    seconds(5.05);
    EXPECT_EQ(listener.take(), GetParam().heard);
    seconds(1.05);
    EXPECT_EQ(listener.take(), Heard{"rewardedAvailable true"});
}

// Showing a video uses up the loaded one, so availability turns false between the opening and the
// start.
const Heard kOpening = {"rewardedOpened", "rewardedAvailable false", "rewardedStarted"};

Heard opened(Heard rest) {
    Heard all = kOpening;
    all.insert(all.end(), rest.begin(), rest.end());
    return all;
}

// Both timings bring the same notifications; only the places of the reward and the closing are
// exchanged. Code that grants a reward must therefore cope with hearing it after the close.
INSTANTIATE_TEST_SUITE_P(
    Timings, AdNetworkReward,
    ::testing::Values(RewardCase{"BeforeClose", plat::RewardTiming::BeforeClose,
                                 opened({"rewardedEnded", "rewardedRewarded Reward 1 DefaultRewardedVideo",
                                         "rewardedClosed"})},
                      RewardCase{"AfterClose", plat::RewardTiming::AfterClose,
                                 opened({"rewardedEnded", "rewardedClosed",
                                         "rewardedRewarded Reward 1 DefaultRewardedVideo"})}),
    [](const auto& info) { return std::string(info.param.name); });

// Leaves a played ad open until closeShowingAd, which lets a test choose the moment of closing.
class AdNetworkManualClose : public AdNetwork {
protected:
    AdNetworkManualClose() : AdNetwork(manual()) {}
    static plat::LocalAdNetworkSettings manual() {
        plat::LocalAdNetworkSettings settings;
        settings.closeWhenPlayed = false;
        return settings;
    }
};

TEST_F(AdNetworkManualClose, AVideoClosedBeforeItsEndGivesNoReward) {
    startAndSettle();
    network.showRewarded();
    // One second is well before the end, so neither the ended nor the rewarded line may appear
    // between the opening and the closing.
    seconds(1);
    network.closeShowingAd();
    frames(1);
    EXPECT_EQ(listener.take(), opened({"rewardedClosed"}));
}

TEST_F(AdNetworkManualClose, APlayedAdWaitsForItsCloseControl) {
    startAndSettle();
    network.showRewarded();
    // Granted while the video is still running. The reward is nevertheless heard once, after the
    // ended line, and the 30 seconds show that playing to the end neither repeats it nor closes
    // the ad.
    network.grantReward();
    seconds(30);
    EXPECT_EQ(listener.take(), opened({"rewardedEnded", "rewardedRewarded Reward 1 DefaultRewardedVideo"}));
    EXPECT_EQ(network.showing(), plat::ShowingAd::Rewarded);
    network.closeShowingAd();
    frames(1);
    EXPECT_EQ(listener.take(), Heard{"rewardedClosed"});
}

TEST_F(AdNetwork, ShowsThatCannotHappenFail) {
    startAndSettle();
    // The scripted failure is spent on the first show, whichever kind it is. The interstitial
    // after it fails for its own reason, that none is loaded.
    network.failNextShow({42, "scripted"});
    network.showRewarded();
    network.showInterstitial();
    frames(1);
    EXPECT_EQ(listener.take(), (Heard{"rewardedShowFailed 42 scripted",
                                      "interstitialShowFailed 520 Show called with no ad loaded"}));

    // The failed show has not used up the video, so this one opens. The interstitial is ready now
    // and is refused because the video holds the screen; the lines before the last are those of
    // the opening.
    network.showRewarded();
    network.makeInterstitialReady();
    network.showInterstitial();
    frames(1);
    EXPECT_EQ(listener.take().back(), "interstitialShowFailed 521 Show called while another ad is showing");
}

TEST_F(AdNetwork, APausedNetworkStandsStill) {
    startAndSettle();
    network.loadInterstitial();
    // Ten seconds are far more than a load takes, so silence means that the load's clock stands
    // still. After the pause the load goes on and finishes.
    network.notifyAppPaused(true);
    seconds(10);
    EXPECT_TRUE(listener.take().empty());
    network.notifyAppPaused(false);
    seconds(1.05);
    EXPECT_EQ(listener.take(), Heard{"interstitialReady"});
}

TEST_F(AdNetwork, TheBannerCanBeClickedAndDestroyed) {
    startAndSettle();
    network.loadBanner(plat::BannerSize::FullWidth, plat::BannerPosition::Bottom);
    seconds(1.05);
    network.clickBanner();
    frames(1);
    EXPECT_EQ(listener.take(), (Heard{"bannerLoaded", "bannerClicked", "bannerLeftApplication"}));
    network.destroyBanner();
    // With the banner gone the click has nothing to hit and must not be reported.
    network.clickBanner();
    frames(1);
    EXPECT_FALSE(network.bannerVisible());
    EXPECT_TRUE(listener.take().empty());
}

TEST_F(AdNetwork, NotificationsOfAReplacedNetworkAreDropped) {
    network.makeInterstitialReady();
    // The first network's notification is already queued when the second takes its place; the
    // frame that runs the queue must not deliver it.
    plat::LocalAdNetwork::install(world);
    frames(1);
    EXPECT_TRUE(listener.heard.empty());
}

TEST(AdNetworkDebug, ReportsIntegrationAndWithDebugOnEveryRequest) {
    plat::World world;
    std::ostringstream out;
    plat::LocalAdNetworkSettings settings;
    // Deliberately outside the range, so the integration report has one bad line beside two good
    // ones.
    settings.bannerFill = 1.5;
    settings.debugOutput = &out;
    auto& network = plat::LocalAdNetwork::install(world, settings);

    network.checkIntegration();
    // Made before debug is switched on, so it must leave no line; the exact comparison below would
    // show one.
    network.loadInterstitial();
    EXPECT_EQ(out.str(), "LocalAdNetwork: interstitial - VERIFIED\n"
                         "LocalAdNetwork: rewarded video - VERIFIED\n"
                         "LocalAdNetwork: banner - fill out of 0..1\n");
    network.setAdapterDebug(true);
    network.loadInterstitial();
    EXPECT_TRUE(out.str().ends_with("LocalAdNetwork: interstitial load requested\n")) << out.str();
}

} // namespace
