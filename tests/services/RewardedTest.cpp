/*
 * Plays the ad network's part against the ad manager and checks what a rewarded request brings
 * back: callback results, pending placements, analytics events, log lines and the saved show time.
 * The fixture starts the network with a video available and forgets the events sent by then, so
 * the tests see only later ones. The parameterised tests cover the 300 second spacing between
 * time-checked requests, with the saved time as their input.
 */
#include "services/DateTime.h"
#include "services/VynAdsManager.h"
#include "tests/services/ServicesWorld.h"

namespace {

using Status = Vyn::ShowAdsStatus;
using Lines = std::vector<std::string>;
using Params = std::vector<plat::AnalyticsParameter>;

class Rewarded : public kyrtest::ServicesWorld {
protected:
    // Member initialisers run before this body, so the manager already exists when the network
    // starts. The one frame lets the availability news through before forgetEvents() draws the
    // line.
    Rewarded() {
        ads.start("7fa2e41c3");
        ads.setRewardedAvailable(true);
        frames(1);
        forgetEvents();
    }

    // The callback keeps a reference, so the vector must outlive any request that can still be
    // answered.
    Vyn::ShowAdsCallback recordInto(std::vector<Status>& into) {
        return [&into](Status status) { into.push_back(status); };
    }

    // The reward of the showing video reaches the manager.
    void watchToTheEnd() {
        ads.grantReward();
        frames(2);
    }

    Vyn::VynAdsManager& manager = adsManagerWithReadyAnalytics();
    std::vector<Status> results;
};

TEST_F(Rewarded, AGrantedRewardCompletesThePendingRequestOnce) {
    manager.ShowRewardAds("Default", recordInto(results));
    EXPECT_EQ(manager.pendingRewardedPlacements(), Lines{"Default"});
    EXPECT_EQ(countLines("Show Ads Real MODE"), 1);
    watchToTheEnd();
    // At 1/60 s a frame this is ten seconds, in which a repeated answer would put a second SUCCESS
    // into results.
    frames(600);

    EXPECT_EQ(results, std::vector{Status::SUCCESS});
    EXPECT_TRUE(manager.pendingRewardedPlacements().empty());
    const auto complete = findEvent("Monetize_video_reward_complete");
    ASSERT_TRUE(complete);
    EXPECT_EQ(complete->parameters, (Params{{"status", "1"}, {"id", "Default"}}));
}

TEST_F(Rewarded, OnlyTheLatestOfTwoRequestsHearsBack) {
    std::vector<Status> first;
    manager.ShowRewardAds("Default", recordInto(first));
    ads.closeShowingAd(); // abandoned: no reward, the request stays pending
    frames(120);
    // This request takes the place of the pending one, so the single reward that follows fills
    // results and leaves first empty.
    manager.ShowRewardAds("Default", recordInto(results));
    watchToTheEnd();

    EXPECT_TRUE(first.empty());
    EXPECT_EQ(results, std::vector{Status::SUCCESS});
}

// The request says Somewhere, the reward says NotDefault and the completion event carries Default,
// so neither of the first two names decides which request is answered.
TEST_F(Rewarded, TheRewardOfAnyPlacementCompletesTheDefaultRequest) {
    manager.ShowRewardAds("Somewhere", recordInto(results));
    ads.notifications().rewardedRewarded.raise({"Gems", 3, "NotDefault"});

    EXPECT_EQ(results, std::vector{Status::SUCCESS});
    EXPECT_EQ(findEvent("Monetize_video_reward_complete")->parameters,
              (Params{{"status", "1"}, {"id", "Default"}}));
}

TEST_F(Rewarded, ACompletionWithNothingPendingSendsNothing) {
    manager.OnRewardAdsCompleted("Default");
    manager.OnRewardAdsFailed("Default");
    EXPECT_TRUE(eventNames().empty());
}

TEST_F(Rewarded, AFailureEntryReportsSkipped) {
    manager.ShowRewardAds("Default", recordInto(results));
    manager.OnRewardAdsFailed("Default");
    // The first failure used up the request, so this call finds nothing to answer and results
    // keeps a single SKIPPED.
    manager.OnRewardAdsFailed("Default");

    EXPECT_EQ(results, std::vector{Status::SKIPPED});
    EXPECT_EQ(findEvent("Monetize_video_reward_faile")->parameters,
              (Params{{"status", "0"}, {"id", "Default"}}));
}

TEST_F(Rewarded, ACallbackThatAsksForTheNextVideoKeepsThatRequest) {
    std::vector<Status> second;
    // The manager has to drop the answered request before it calls back; dropping it afterwards
    // would also lose the request made in here, and second would stay empty.
    manager.ShowRewardAds("Default", [&](Status status) {
        results.push_back(status);
        manager.ShowRewardAds("Default", recordInto(second));
    });
    ads.closeShowingAd();
    // A request made without a video does not stay pending, so one is made available before the
    // callback asks again.
    ads.setRewardedAvailable(true);
    frames(1);
    ads.notifications().rewardedRewarded.raise({"Coins", 1, "Default"});
    EXPECT_EQ(manager.pendingRewardedPlacements(), Lines{"Default"});
    ads.notifications().rewardedRewarded.raise({"Coins", 1, "Default"});

    EXPECT_EQ(results, std::vector{Status::SUCCESS});
    EXPECT_EQ(second, std::vector{Status::SUCCESS});
}

TEST_F(Rewarded, AVideoThatFailsToShowLeavesTheRequestPending) {
    ads.failNextShow({520, "Show called with no ad loaded"});
    manager.ShowRewardAds("Default", recordInto(results));
    frames(1);

    EXPECT_EQ(
        countLines(
            "Vyn:  I got RewardedVideoAdShowFailedEvent, code :  520, description : Show called with no "
            "ad loaded"),
        1);
    EXPECT_TRUE(findEvent("RewardedVideoAdShowFailedEvent:520, description: Show called with no ad loaded"));
    EXPECT_TRUE(results.empty());
    EXPECT_EQ(manager.pendingRewardedPlacements(), Lines{"Default"});
}

TEST_F(Rewarded, WithoutAVideoOnlyTheRequestEventIsSent) {
    ads.setRewardedAvailable(false);
    frames(1);
    manager.ShowRewardAds("Default", recordInto(results));
    frames(600);

    // The first name comes from switching availability off in the set-up, the second from the
    // request; the comparison also fixes their order.
    EXPECT_EQ(eventNames(), (Lines{"video_rewards_load_failed", "Monetize_video_reward"}));
    EXPECT_TRUE(manager.pendingRewardedPlacements().empty());
    EXPECT_EQ(ads.rewardedShowRequests(), 0);
    EXPECT_FALSE(manager.rewardedVideoAvailability);
}

TEST_F(Rewarded, TestModeShowsTheOverlayAndFakeSuccessGrantsTheReward) {
    ads.setRewardedAvailable(false);
    frames(1);
    plat::SceneObject& overlay = world.createObject("FakeAds");
    overlay.setActive(false);
    manager.TestMode = true;
    manager.fakeAds = overlay;

    manager.ShowRewardAds("Default", recordInto(results));
    EXPECT_TRUE(overlay.activeSelf());
    EXPECT_EQ(countLines("Show Ads TEST MODE"), 1);
    EXPECT_TRUE(findEvent("Monetize_video_reward"));
    EXPECT_EQ(ads.rewardedShowRequests(), 0);

    manager.FakeSuccess();
    EXPECT_EQ(results, std::vector{Status::SUCCESS});
    EXPECT_EQ(findEvent("Monetize_video_reward_complete")->parameters,
              (Params{{"status", "1"}, {"id", "Default"}}));
}

// --- the time check of ShowVideoRewards ---

struct SpacingCase {
    const char* name;
    // A function, not a value, so that a time such as 100 seconds ago is worked out when the test
    // runs and not when the cases are registered.
    std::function<std::optional<std::string>()> saved; // none: nothing saved (a fresh install)
    bool shown;
};

class RewardedSpacing : public Rewarded, public ::testing::WithParamInterface<SpacingCase> {};

TEST_P(RewardedSpacing, ATimeCheckedRequestWaitsForTheSpacing) {
    const std::optional<std::string> saved = GetParam().saved();
    if (saved) {
        prefs.setString(Vyn::VynAdsManager::kLastTimeShowRewardsKey, *saved);
    }
    const std::size_t from = mark();
    // The saved pattern has no fractions of a second: a request at 10:00:05.9 is stored as
    // 10:00:05, which an exact start time would reject. The second taken off allows for that.
    const Vyn::DateTime before = Vyn::DateTime::Now().AddSeconds(-1);

    manager.ShowVideoRewards(recordInto(results), true);
    watchToTheEnd();

    const Lines lines = linesSince(from);
    ASSERT_GE(lines.size(), 2u);
    EXPECT_TRUE(lines[0].starts_with("Farm: dtLastTimeShowRewards ")) << lines[0];
    EXPECT_NE(lines[0].find(" - timeDelay 300 - Now "), std::string::npos) << lines[0];
    const std::string expectedReady =
        std::string("Farm: RewardedAdReady - RewardedAvailable True - isValidateTime ") +
        (GetParam().shown ? "True" : "False");
    EXPECT_EQ(lines[1], expectedReady);
    EXPECT_EQ(ads.rewardedShowRequests(), GetParam().shown ? 1 : 0);
    // A refused case still goes through watchToTheEnd(), so empty results also show that a reward
    // without a request reaches no callback.
    EXPECT_EQ(results, GetParam().shown ? std::vector{Status::SUCCESS} : std::vector<Status>{});

    const std::string stored = prefs.getString(Vyn::VynAdsManager::kLastTimeShowRewardsKey, "");
    if (GetParam().shown) {
        const auto written = Vyn::DateTime::parseDayMonthYear(stored);
        ASSERT_TRUE(written) << stored;
        EXPECT_GE(*written, before);
        EXPECT_LE(*written, Vyn::DateTime::Now());
    } else {
        // Both refused cases supply a saved time, so the optional holds a value here.
        EXPECT_EQ(stored, *saved) << "a refused request starts no new spacing";
    }
}

std::string secondsAgo(double seconds) {
    return Vyn::DateTime::Now().AddSeconds(-seconds).toDayMonthYear();
}

// The 290 second case leaves roughly ten seconds for a slow run before its outcome would turn,
// while 302 is just past the end. 31 February fits the pattern but is no date, and like a text in
// another pattern it lets the video show.
INSTANTIATE_TEST_SUITE_P(
    Cases, RewardedSpacing,
    ::testing::Values(SpacingCase{"FreshInstall", [] { return std::nullopt; }, true},
                      SpacingCase{"HundredSecondsLater", [] { return secondsAgo(100); }, false},
                      SpacingCase{"JustBeforeTheSpacingEnds", [] { return secondsAgo(290); }, false},
                      SpacingCase{"AfterTheSpacing", [] { return secondsAgo(302); }, true},
                      SpacingCase{"NotInThePattern", [] { return std::string("2024-01-02 03:04:05"); }, true},
                      SpacingCase{"ImpossibleDate", [] { return std::string("31/02/2024 10:00:00"); }, true},
                      SpacingCase{"Empty", [] { return std::string(); }, true}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(Rewarded, AnUnreadableSavedTimeCountsAsTheEarliestTime) {
    prefs.setString(Vyn::VynAdsManager::kLastTimeShowRewardsKey, "yesterday");
    const std::size_t from = mark();
    manager.ShowVideoRewards(recordInto(results), true);
    EXPECT_TRUE(linesSince(from).at(0).starts_with(
        "Farm: dtLastTimeShowRewards 01/01/0001 00:00:00 - timeDelay 300"));
}

TEST_F(Rewarded, WithoutTheTimeCheckNothingIsReadOrSaved) {
    // Ten seconds ago would refuse a time-checked request, so a video shown here proves the saved
    // time was not applied.
    prefs.setString(Vyn::VynAdsManager::kLastTimeShowRewardsKey, secondsAgo(10));
    const std::string saved = prefs.getString(Vyn::VynAdsManager::kLastTimeShowRewardsKey, "");
    const std::size_t from = mark();

    manager.ShowVideoRewards(recordInto(results), false);
    watchToTheEnd();

    EXPECT_EQ(linesSince(from).at(0), "Farm: RewardedAdReady - RewardedAvailable True - isValidateTime True");
    EXPECT_EQ(results, std::vector{Status::SUCCESS});
    EXPECT_EQ(prefs.getString(Vyn::VynAdsManager::kLastTimeShowRewardsKey, ""), saved);
}

} // namespace
