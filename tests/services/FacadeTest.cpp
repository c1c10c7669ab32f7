/*
 * Runs the services as buildServices wires them together, from a call on the facade or a click on
 * the overlay to the resulting callback, log line and analytics event. The services are built with
 * the fixture, and frames then carry the start-up forward; tests that need a loaded video let it
 * finish first. One fixture uses the default configuration, the other switches the adverts to test
 * mode.
 */
#include "platform/ui/EventSystem.h"
#include "services/VynManager.h"
#include "services/VynServices.h"
#include "tests/services/ServicesWorld.h"

#include <nlohmann/json.hpp>

#include <fstream>

namespace {

using Params = std::vector<plat::AnalyticsParameter>;

class Facade : public kyrtest::ServicesWorld {
protected:
    Vyn::VynManager& facade() { return *services.facade; }

    // Start-up complete: the analytics side is ready and a rewarded video has loaded.
    void startUp() { frames(400); }

    std::vector<Vyn::ShowAdsStatus> results;
    // Appends each delivered status, so a test can tell one delivery from two or from none.
    Vyn::ShowAdsCallback record = [this](Vyn::ShowAdsStatus status) { results.push_back(status); };
    // Built once the base fixture has set up the world, and before any test has run a frame of its
    // own.
    Vyn::ServicesObjects services = Vyn::buildServices(world);
};

struct LogEventCase {
    const char* name;
    std::vector<Vyn::ParamValue> items;
    Params sent;
};

class FacadeLogEvent : public Facade, public ::testing::WithParamInterface<LogEventCase> {};

// The facade sends straight to the analytics service: no readiness gate, so this holds from the
// very first frame, long before the dependency check.
TEST_P(FacadeLogEvent, SendsTextParametersAtOnce) {
    // No frame has been run by the test at this point, so the event cannot have waited for any
    // start-up step.
    facade().LogEvent("LEVEL_START", GetParam().items);

    ASSERT_EQ(analytics.events().size(), 1u);
    EXPECT_EQ(analytics.events()[0].name, "LEVEL_START");
    EXPECT_EQ(analytics.events()[0].parameters, GetParam().sent);
    EXPECT_EQ(logLines().back(), "Log event : LEVEL_START");
    // These two lines belong to the cloud manager's way of sending; their absence shows that the
    // facade does not go through it.
    EXPECT_EQ(countLines("Log event 1 : LEVEL_START"), 0);
    EXPECT_EQ(countLines("Log event success : LEVEL_START"), 0);
}

// 9000000000 does not fit into 32 bits and must arrive with all its digits. Booleans are written
// with a capital letter, and a name without a value gets an empty one.
INSTANTIATE_TEST_SUITE_P(
    Lists, FacadeLogEvent,
    ::testing::Values(LogEventCase{"NumberValue", {"level", 12}, {{"level", "12"}}},
                      LogEventCase{"Empty", {}, {}},
                      LogEventCase{"OddCount", {"level", 3, "mode"}, {{"level", "3"}, {"mode", ""}}},
                      LogEventCase{"MixedTypes",
                                   {"ok", true, "ratio", 0.25, "big", 9000000000LL},
                                   {{"ok", "True"}, {"ratio", "0.25"}, {"big", "9000000000"}}}),
    [](const auto& info) { return std::string(info.param.name); });

// No video is available, so the success can come from the editor setting alone. It is delivered
// inside the call, with no frame in between, and the placement name makes no difference to
// readiness.
TEST_F(Facade, InsideTheEditorEveryRewardIsGrantedAtOnce) {
    world.settings().developmentEditor = true;
    ads.setRewardedAvailable(false);
    frames(1);

    EXPECT_TRUE(Vyn::VynManager::IsRewardAdsReady("Anything"));
    facade().ShowDefaultRewardAds(record);
    EXPECT_EQ(results, std::vector{Vyn::ShowAdsStatus::SUCCESS});
    EXPECT_EQ(ads.rewardedShowRequests(), 0);
}

// Callers get silence, not a failure status, so game code must not wait for the callback without
// asking IsRewardAdsReady first.
TEST_F(Facade, WithoutARewardedVideoTheCallbackIsNeverCalled) {
    startUp();
    ads.setRewardedAvailable(false);
    // Gives the change of availability a frame to reach the manager.
    frames(1);

    EXPECT_FALSE(Vyn::VynManager::IsRewardAdsReady("Default"));
    facade().ShowDefaultRewardAds(record);
    frames(600);
    EXPECT_TRUE(results.empty());
    EXPECT_EQ(ads.rewardedShowRequests(), 0);
}

TEST_F(Facade, ARewardedVideoWatchedToItsEndDeliversSuccessOnceAndIsRecorded) {
    startUp();
    ASSERT_TRUE(Vyn::VynManager::IsRewardAdsReady("Default"));

    facade().ShowDefaultRewardAds(record);
    EXPECT_EQ(ads.showing(), plat::ShowingAd::Rewarded);
    EXPECT_TRUE(results.empty()) << "nothing before the reward";
    ads.grantReward();
    // Far more frames than the delivery needs, so that a second, unwanted delivery would be
    // caught.
    frames(600);
    EXPECT_EQ(results, std::vector{Vyn::ShowAdsStatus::SUCCESS});

    // Read from disk, not from the service's memory, which shows that the events are really
    // written, one JSON object to a line.
    std::ifstream file(plat::LocalAnalytics::defaultEventsFile(dataDir.path()));
    std::vector<nlohmann::json> lines;
    for (std::string line; std::getline(file, line);) {
        lines.push_back(nlohmann::json::parse(line));
    }
    auto named = [&](const std::string& name) {
        return std::count_if(lines.begin(), lines.end(), [&](const auto& j) { return j["name"] == name; });
    };
    EXPECT_EQ(named("Monetize_video_reward"), 1);
    // Asserted, since the search below dereferences its result and needs a match.
    ASSERT_EQ(named("Monetize_video_reward_complete"), 1);
    const auto complete = *std::find_if(lines.begin(), lines.end(), [](const auto& j) {
        return j["name"] == "Monetize_video_reward_complete";
    });
    EXPECT_EQ(complete["params"], nlohmann::json::parse(R"({"status": "1", "id": "Default"})"));
}

class FacadeTestMode : public kyrtest::ServicesWorld {
protected:
    static Vyn::ServicesConfig testMode() {
        Vyn::ServicesConfig config;
        config.adsTestMode = true;
        return config;
    }

    // Declared before events, so the services are built before the event system is looked up.
    Vyn::ServicesObjects services = Vyn::buildServices(world, testMode());
    plat::EventSystem& events = world.require<plat::EventSystem>();
};

// With no video available, the overlay is the one way to a result. Each request shows it again,
// and the click on either control reports a status and hides it: success for the first, skipped
// for the second.
TEST_F(FacadeTestMode, TheOverlaysControlsReportTheResultAndHideIt) {
    frames(400);
    ads.setRewardedAvailable(false);
    frames(1);
    std::vector<Vyn::ShowAdsStatus> results;
    auto record = [&](Vyn::ShowAdsStatus status) { results.push_back(status); };

    services.ads->ShowRewardAds("Default", record);
    ASSERT_TRUE(services.ads->fakeAds->activeInHierarchy());
    ASSERT_TRUE(events.click("FakeAdsSuccess"));
    EXPECT_FALSE(services.ads->fakeAds->activeSelf());

    services.ads->ShowRewardAds("Default", record);
    ASSERT_TRUE(events.click("FakeAdsFail"));
    EXPECT_FALSE(services.ads->fakeAds->activeSelf());
    EXPECT_EQ(results, (std::vector{Vyn::ShowAdsStatus::SUCCESS, Vyn::ShowAdsStatus::SKIPPED}));
}

// The first dump is taken before any frame, so nothing is ready yet. In the second, the placement
// is still listed as pending because the video was requested but no reward was granted.
TEST_F(Facade, StateDumpFollowsTheStartUp) {
    EXPECT_EQ(Vyn::servicesState(),
              nlohmann::json::parse(R"({"adsInit":false,"cloudInited":false,"indexFecth":0,
        "pendingRewardedPlacement":null,"rewardedVideoAvailability":false})"));
    startUp();
    Vyn::VynManager::IsRewardAdsReady("Default");
    facade().ShowDefaultRewardAds(record);
    EXPECT_EQ(Vyn::servicesState(),
              nlohmann::json::parse(R"({"adsInit":true,"cloudInited":true,"indexFecth":2,
        "pendingRewardedPlacement":"Default","rewardedVideoAvailability":true})"));
}

} // namespace
