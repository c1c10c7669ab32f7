/*
 * Drives the ads manager through a scripted ad service and checks what it asks of the service,
 * what it logs and which analytics events it sends. Calls go from the test to the manager and on
 * to the service; notifications come back from the service, and the manager's handlers log them or
 * send events. Tests note a mark in the log and compare the lines written after it, with frames()
 * advancing the world in between. Later tests count the manager's subscriptions and run a table of
 * notifications through its handlers.
 */
#include "services/VynAdsManager.h"
#include "tests/services/ServicesWorld.h"

#include <functional>

namespace {

using Status = Vyn::ShowAdsStatus;
using Lines = std::vector<std::string>;

class AdsManager : public kyrtest::ServicesWorld {
protected:
    // manager is a member and is therefore initialised before this body runs, so the manager
    // already exists when the ad service starts.
    AdsManager() {
        ads.start("7fa2e41c3");
        frames(1);
    }

    // What the manager logged since the mark, without the event routine's own lines.
    Lines ownLinesSince(std::size_t from) const {
        Lines own;
        for (const std::string& line : linesSince(from)) {
            // Of "Vyn ShowInterstitialAd 0" and "Log event : Monetize_interstital" only the first
            // is kept, so tests can check the manager's lines apart from the events, which
            // eventNames() covers.
            if (!line.starts_with("Log event")) {
                own.push_back(line);
            }
        }
        return own;
    }

    // Only a reference: the component belongs to its object in the world, and a test below
    // destroys it there.
    Vyn::VynAdsManager& manager = adsManagerWithReadyAnalytics();
};

TEST_F(AdsManager, AReadyInterstitialReportsSuccessBeforeItIsShown) {
    ads.makeInterstitialReady();
    frames(1);
    // The mark is taken after the ad has become ready, which keeps the line logged for that out of
    // the comparison.
    const std::size_t from = mark();
    std::vector<Status> results;
    // No real count is -1, so a callback that never ran would fail the check for 0.
    int showsAtCallback = -1;

    manager.ShowInterstitialAd([&](Status status) {
        results.push_back(status);
        // Read inside the callback to catch the order: still 0 shows when success is reported, and
        // 1 once the call has returned.
        showsAtCallback = ads.interstitialShowRequests();
    });

    EXPECT_EQ(results, std::vector{Status::SUCCESS});
    EXPECT_EQ(showsAtCallback, 0);
    EXPECT_EQ(ads.interstitialShowRequests(), 1);
    // Compares all lines, including those of the event routine, and so fixes that the event is
    // logged between the manager's first and last line.
    EXPECT_EQ(linesSince(from),
              (Lines{"Vyn ShowInterstitialAd 0", "Log event : Monetize_interstital",
                     "Log event 1 : Monetize_interstital", "Log event success : Monetize_interstital",
                     "Vyn ShowInterstitialAd 0"}));
    // Showing a ready ad requests no new one; that is left to the moment it closes.
    EXPECT_EQ(ads.interstitialLoadRequests(), 0);
}

TEST_F(AdsManager, NoInterstitialReadyIsSkippedAndLoadsOne) {
    ads.setInterstitialFill(false);
    const std::size_t from = mark();
    std::vector<Status> results;

    manager.ShowInterstitialAd([&](Status status) { results.push_back(status); });

    EXPECT_EQ(results, std::vector{Status::SKIPPED});
    // The first line is the same as for a successful show; only the last one differs, ending in -1
    // instead of 0.
    EXPECT_EQ(ownLinesSince(from), (Lines{"Vyn ShowInterstitialAd 0", "Vyn ShowInterstitialAd -1"}));
    // The event is sent even though no ad was shown.
    EXPECT_EQ(eventNames(), Lines{"Monetize_interstital"});
    EXPECT_EQ(ads.interstitialLoadRequests(), 1);
    EXPECT_EQ(ads.interstitialShowRequests(), 0);
}

struct CloseCase {
    const char* name;
    // Whether another interstitial becomes ready while the first is still open.
    bool readyAgainBeforeClose;
    int loadsAfterClose;
};

class AdsManagerClose : public AdsManager, public ::testing::WithParamInterface<CloseCase> {};

TEST_P(AdsManagerClose, ClosingAnInterstitialPreparesTheNextOneIfNeeded) {
    ads.makeInterstitialReady();
    frames(1);
    manager.ShowInterstitialAd([](Status) {});
    if (GetParam().readyAgainBeforeClose) {
        ads.makeInterstitialReady();
    }
    ads.closeShowingAd();
    frames(1);

    EXPECT_EQ(countLines("OnInterstitialAdClosedEvent"), 1);
    // The count runs from the start of the test, so the show itself must not have added to it.
    // With nothing ready, closing requests one load; with an ad already waiting it requests none.
    EXPECT_EQ(ads.interstitialLoadRequests(), GetParam().loadsAfterClose);
}

INSTANTIATE_TEST_SUITE_P(Cases, AdsManagerClose,
                         ::testing::Values(CloseCase{"NoneReady", false, 1}, CloseCase{"OneReady", true, 0}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(AdsManager, ALoadFailureIsReportedAndRequestsNothing) {
    manager.LoadInterstitial();
    ASSERT_EQ(ads.interstitialLoadRequests(), 1);
    ads.failInterstitialLoad({509, "No ads to show"});
    frames(1);

    EXPECT_EQ(
        countLines("Vyn:  I got InterstitialAdLoadFailedEvent, code: 509, description : No ads to show"), 1);
    EXPECT_EQ(eventNames(), Lines{"interstitial_load_failed"});
    // Many frames pass so that a delayed retry would show up as a second request.
    frames(600);
    EXPECT_EQ(ads.interstitialLoadRequests(), 1);
}

TEST_F(AdsManager, PauseAndResumeAreLoggedAndPassedOn) {
    const std::size_t from = mark();
    world.setAppPaused(true);
    // No frame is run between the change and the check, so the manager has to pass the pause on at
    // once.
    EXPECT_TRUE(ads.paused());
    world.setAppPaused(false);
    EXPECT_FALSE(ads.paused());

    const Lines lines = linesSince(from);
    // Stops the test on a wrong count, since both lines are accessed by index below.
    ASSERT_EQ(lines.size(), 2u);
    // Only the two ends of the line are fixed; the text between them may be anything.
    EXPECT_TRUE(lines[0].starts_with("Vyn: ") && lines[0].ends_with(" = True")) << lines[0];
    EXPECT_TRUE(lines[1].starts_with("Vyn: ") && lines[1].ends_with(" = False")) << lines[1];
}

TEST_F(AdsManager, TheBannerIsLoadedFullWidthAtTheBottomAndCanBeDestroyed) {
    ads.setBannerFill(1.0);
    manager.LoadBanner();
    // The request is logged at once, whereas the loaded notification is looked for only after
    // frames have run.
    EXPECT_EQ(logLines().back(), "Vyn: Load Banner");
    frames(61);
    EXPECT_TRUE(ads.bannerVisible());
    EXPECT_EQ(ads.bannerPosition(), plat::BannerPosition::Bottom);
    EXPECT_EQ(countLines("Vyn:  I got BannerAdLoadedEvent"), 1);

    manager.DestroyBanner();
    EXPECT_FALSE(ads.bannerVisible());
}

// --- subscriptions ---

std::vector<std::size_t> subscriptionCounts(plat::AdNotifications& n) {
    // One entry for each notification, 7 for interstitials, 8 for rewarded videos and 4 for
    // banners. The 19 in the tests below is this total and has to change along with the list.
    return {n.interstitialReady.size(),
            n.interstitialLoadFailed.size(),
            n.interstitialShowSucceeded.size(),
            n.interstitialShowFailed.size(),
            n.interstitialClicked.size(),
            n.interstitialOpened.size(),
            n.interstitialClosed.size(),
            n.rewardedOpened.size(),
            n.rewardedClosed.size(),
            n.rewardedAvailabilityChanged.size(),
            n.rewardedStarted.size(),
            n.rewardedEnded.size(),
            n.rewardedRewarded.size(),
            n.rewardedShowFailed.size(),
            n.rewardedClicked.size(),
            n.bannerLoaded.size(),
            n.bannerLoadFailed.size(),
            n.bannerClicked.size(),
            n.bannerLeftApplication.size()};
}

TEST_F(AdsManager, SubscriptionsFollowTheActiveState) {
    plat::AdNotifications& n = ads.notifications();
    // The parentheses matter: they make 19 entries of value 1, where braces would make a vector of
    // the two numbers 19 and 1.
    EXPECT_EQ(subscriptionCounts(n), std::vector<std::size_t>(19, 1));

    manager.object().setActive(false);
    EXPECT_EQ(subscriptionCounts(n), std::vector<std::size_t>(19, 0));
    // Raised directly on the notification, so nothing but a remaining subscription could bring it
    // to the manager.
    n.bannerLoaded.raise();
    EXPECT_EQ(countLines("Vyn:  I got BannerAdLoadedEvent"), 0) << "not handled while inactive";

    // Goes through a second round of off and on, because a handler that was not removed would now
    // be subscribed twice and give a count of 2.
    manager.object().setActive(true);
    manager.object().setActive(false);
    manager.object().setActive(true);
    EXPECT_EQ(subscriptionCounts(n), std::vector<std::size_t>(19, 1));
    n.bannerLoaded.raise();
    // The raise while inactive logged nothing, so this line is the first; a doubled subscription
    // would have logged it twice.
    EXPECT_EQ(countLines("Vyn:  I got BannerAdLoadedEvent"), 1);
}

TEST_F(AdsManager, DestroyingTheManagerUnsubscribesIt) {
    world.destroy(manager.object());
    // Checked through the ad service, as manager must not be used once its object is destroyed.
    EXPECT_EQ(subscriptionCounts(ads.notifications()), std::vector<std::size_t>(19, 0));
}

// --- what each notification logs and sends ---

struct NotificationCase {
    const char* name;
    // Takes the notifications as an argument because the table is built before any fixture, and
    // thus any ad service, exists.
    std::function<void(plat::AdNotifications&)> raise;
    // The manager's own lines only, without those starting with "Log event".
    Lines logged;
    // Names of the analytics events in order; an empty list means that none may be sent.
    Lines sent;
};

class AdsManagerNotification : public AdsManager, public ::testing::WithParamInterface<NotificationCase> {};

TEST_P(AdsManagerNotification, LogsAndSends) {
    const std::size_t from = mark();
    // The notification is raised directly, without an ad being loaded or shown first, so each row
    // sees only the handler's own effect.
    GetParam().raise(ads.notifications());
    EXPECT_EQ(ownLinesSince(from), GetParam().logged);
    EXPECT_EQ(eventNames(), GetParam().sent);
}

const plat::AdError kError{7, "bad thing"};
// The third text appears in no expected line: the reward is logged as "amount = 5 name = Coins"
// alone.
const plat::AdPlacement kPlacement{"Coins", 5, "Elsewhere"};

// The 18 rows cover 17 of the 19 notifications, with availability tried both ways;
// interstitialLoadFailed and interstitialClosed have tests of their own above. Texts are compared
// exactly, so their spelling and double spaces count: the same error reads "code :  7" in the show
// failures and "code: 7" in the banner's load failure. RewardedClicked is the one row that sends
// an event without a line of the manager's own.
INSTANTIATE_TEST_SUITE_P(
    Handlers, AdsManagerNotification,
    ::testing::Values(
        NotificationCase{"InterstitialReady",
                         [](auto& n) { n.interstitialReady.raise(); },
                         {"Vyn:  I got InterstitialAdReadyEvent"},
                         {"Monetize_interstital_success"}},
        NotificationCase{"InterstitialShowSucceeded",
                         [](auto& n) { n.interstitialShowSucceeded.raise(); },
                         {"Vyn:  I got InterstitialAdShowSucceededEvent"},
                         {}},
        NotificationCase{"InterstitialShowFailed",
                         [](auto& n) { n.interstitialShowFailed.raise(kError); },
                         {"Vyn:  I got InterstitialAdShowFailedEvent, code :  7, description : bad thing"},
                         {}},
        NotificationCase{"InterstitialClicked",
                         [](auto& n) { n.interstitialClicked.raise(); },
                         {"Vyn:  I got InterstitialAdClickedEvent"},
                         {}},
        NotificationCase{"InterstitialOpened",
                         [](auto& n) { n.interstitialOpened.raise(); },
                         {"Vyn:  I got InterstitialAdOpenedEvent"},
                         {}},
        NotificationCase{"RewardedOpened",
                         [](auto& n) { n.rewardedOpened.raise(); },
                         {"Vyn RewardVideoAdOpenedEvent"},
                         {"RewardVideoAdOpenedEvent"}},
        NotificationCase{"RewardedClosed",
                         [](auto& n) { n.rewardedClosed.raise(); },
                         {"Vyn:  I got RewardedVideoAdClosedEvent"},
                         {}},
        NotificationCase{"RewardedAvailable",
                         [](auto& n) { n.rewardedAvailabilityChanged.raise(true); },
                         {"Vyn OnRewardedVideoAvailabilityChangedEvent - True"},
                         {"video_rewards_load_success"}},
        NotificationCase{"RewardedUnavailable",
                         [](auto& n) { n.rewardedAvailabilityChanged.raise(false); },
                         {"Vyn OnRewardedVideoAvailabilityChangedEvent - False"},
                         {"video_rewards_load_failed"}},
        NotificationCase{"RewardedStarted",
                         [](auto& n) { n.rewardedStarted.raise(); },
                         {"Vyn:  I got RewardedVideoAdStartedEvent"},
                         {}},
        NotificationCase{"RewardedEnded",
                         [](auto& n) { n.rewardedEnded.raise(); },
                         {"Vyn:  I got RewardedVideoAdEndedEvent"},
                         {}},
        NotificationCase{"RewardedWithNothingPending",
                         [](auto& n) { n.rewardedRewarded.raise(kPlacement); },
                         {"Vyn:  I got RewardedVideoAdRewardedEvent, amount = 5 name = Coins"},
                         {}},
        NotificationCase{"RewardedShowFailed",
                         [](auto& n) { n.rewardedShowFailed.raise(kError); },
                         {"Vyn:  I got RewardedVideoAdShowFailedEvent, code :  7, description : bad thing"},
                         {"RewardedVideoAdShowFailedEvent:7, description: bad thing"}},
        NotificationCase{"RewardedClicked",
                         [](auto& n) { n.rewardedClicked.raise(kPlacement); },
                         {},
                         {"video_rewards_click"}},
        NotificationCase{
            "BannerLoaded", [](auto& n) { n.bannerLoaded.raise(); }, {"Vyn:  I got BannerAdLoadedEvent"}, {}},
        NotificationCase{"BannerLoadFailed",
                         [](auto& n) { n.bannerLoadFailed.raise(kError); },
                         {"Vyn:  I got BannerAdLoadFailedEvent, code: 7, description : bad thing"},
                         {}},
        NotificationCase{"BannerClicked",
                         [](auto& n) { n.bannerClicked.raise(); },
                         {"Vyn:  I got BannerAdClickedEvent"},
                         {}},
        NotificationCase{"BannerLeftApplication",
                         [](auto& n) { n.bannerLeftApplication.raise(); },
                         {"Vyn:  I got BannerAdLeftApplicationEvent"},
                         {}}),
    [](const auto& info) { return std::string(info.param.name); });

} // namespace
