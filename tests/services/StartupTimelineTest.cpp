#include "services/VynManager.h"
#include "services/VynServices.h"
#include "tests/services/ServicesWorld.h"

#include <gmock/gmock.h>

namespace {

using Line = std::pair<std::uint64_t, std::string>;

plat::LocalAdNetworkSettings adSettings() {
    plat::LocalAdNetworkSettings settings;
    settings.loadSeconds = 1.0;
    return settings;
}

plat::LocalAnalyticsSettings analyticsSettings() {
    plat::LocalAnalyticsSettings settings;
    settings.dependencyCheckSeconds = 0.25;
    settings.fetchLatencySeconds = 0.5;
    return settings;
}

class StartupTimeline : public kyrtest::ServicesWorld {
protected:
    StartupTimeline() : ServicesWorld(adSettings(), analyticsSettings()) {}

    std::vector<Line> timedLines() const {
        std::vector<Line> lines;
        for (const plat::LogEntry& entry : plat::DebugLog::instance().captured()) {
            lines.emplace_back(entry.frame, entry.text);
        }
        return lines;
    }

    // Runs frames up to and including `frame`.
    void runTo(std::uint64_t frame) {
        while (world.time().frameCount < frame) {
            world.frame();
        }
    }
};

// Frame 0 is the moment of creation, before the first frame; a frame lasts 1/60 s.
TEST_F(StartupTimeline, LogsEveryStepAtItsFrame) {
    Vyn::buildServices(world);
    runTo(400);

    const std::vector<Line> expected = {
        {0, "VynManager onCreated 0"},
        {0, "VynManager onCreated 1"},
        {0, "VynManager onActivated"},
        {0, "VynManager ShowBanner"},
        {1, "Vyn: Load Banner"},               // end of the first frame
        {60, "Vyn Manager CloudInit"},         // 1 s
        {61, "Vyn Manager AdversitiseInit 1"}, // the facade, one frame after the cloud start-up
        {61, "Vyn Manager AdversitiseInit 1"}, // the ad manager
        {61, "Vyn:  checkIntegration"},        // end of that frame
        {61, "Vyn:  plat version1.0"},
        {61, "Vyn:  start"},
        // The analytics side, independently: the dependency check completes after 0.25 s on its
        // worker and fetches; the first fetch completes 0.5 s later and starts the second.
        {75, "Vyn Manager CloudInit 4"},
        {105, "Vyn Manager CloudInit 4"},
        // The network's first loads, 1 s after its start (the banner asked for before it).
        {121, "Vyn OnRewardedVideoAvailabilityChangedEvent - True"},
        {121, "Log event : video_rewards_load_success"},
        {121, "Log event 1 : video_rewards_load_success"},
        {121, "Log event success : video_rewards_load_success"},
        {121, "Vyn:  I got BannerAdLoadedEvent"},
        // 3 s after the ad start-up: initialised, first interstitial load, the activation line again.
        {241, "VynManager onActivated"},
        {241, "Vyn Manager AdversitiseInit 2"},
        {301, "Vyn:  I got InterstitialAdReadyEvent"},
        {301, "Log event : Monetize_interstital_success"},
        {301, "Log event 1 : Monetize_interstital_success"},
        {301, "Log event success : Monetize_interstital_success"},
        {301, "Vyn Manager AdversitiseInit 3"}, // 1 s later; start-up complete
    };
    EXPECT_EQ(timedLines(), expected);
}

TEST_F(StartupTimeline, ReachesTheSdksInOrder) {
    Vyn::ServicesObjects services = Vyn::buildServices(world);
    EXPECT_NE(world.settings().screenSleepTimeout, plat::EngineSettings::kScreenNeverSleeps);

    runTo(1);
    EXPECT_EQ(world.settings().screenSleepTimeout, plat::EngineSettings::kScreenNeverSleeps);
    EXPECT_EQ(ads.bannerLoadRequests(), 1);
    EXPECT_FALSE(ads.started()) << "the first banner request reaches the network before its start";

    runTo(60);
    EXPECT_TRUE(analytics.dependencyCheckRunning());
    EXPECT_FALSE(ads.integrationChecked());

    runTo(61);
    EXPECT_TRUE(ads.integrationChecked());
    EXPECT_TRUE(ads.started());
    EXPECT_EQ(ads.appKey(), "7fa2e41c3");
    EXPECT_TRUE(ads.adapterDebug());

    runTo(240);
    EXPECT_FALSE(services.ads->isInit);
    EXPECT_EQ(ads.interstitialLoadRequests(), 0);

    runTo(241);
    EXPECT_TRUE(services.ads->isInit);
    EXPECT_EQ(ads.interstitialLoadRequests(), 1);
    EXPECT_EQ(social.initializeCalls(), 0);

    runTo(301);
    EXPECT_EQ(social.initializeCalls(), 1);

    runTo(2000);
    EXPECT_EQ(social.initializeCalls(), 1);
    EXPECT_EQ(ads.interstitialLoadRequests(), 1) << "nothing in the start-up is repeated";
    EXPECT_EQ(services.cloud->indexFecth, 2);
}

TEST_F(StartupTimeline, TheAppKeyIsASettingAndNeverLogged) {
    Vyn::ServicesConfig config;
    config.adsAppKey = "0123abcd9";
    Vyn::buildServices(world, config);
    runTo(400);

    EXPECT_EQ(ads.appKey(), "0123abcd9");
    for (const std::string& line : logLines()) {
        EXPECT_THAT(line, ::testing::Not(::testing::HasSubstr("0123abcd9")));
    }
}

// The facade awaits the ad manager's start-up on its own scheduler, so it goes on past the
// manager's end: what follows the manager's wait must not ask the manager anything.
TEST_F(StartupTimeline, AnAdManagerDestroyedDuringItsStartUpLeavesTheRestOfTheTimeline) {
    Vyn::ServicesObjects services = Vyn::buildServices(world);
    runTo(100); // inside the ad start-up's 3 s wait
    ASSERT_EQ(countLines("Vyn Manager AdversitiseInit 2"), 0);
    world.destroy(*services.ads);
    runTo(400);

    EXPECT_EQ(countLines("Vyn Manager AdversitiseInit 2"), 1);
    EXPECT_EQ(countLines("Vyn Manager AdversitiseInit 3"), 1);
}

TEST_F(StartupTimeline, ASecondFacadeInALaterSceneRemovesItself) {
    Vyn::ServicesObjects first = Vyn::buildServices(world);
    plat::Ref<Vyn::VynManager> second;
    world.registerScene("Game", [&](plat::World& w, plat::Scene&) {
        w.createObject("Services copy", nullptr, [&](plat::SceneObject& copy) {
            auto& facade = copy.addComponent<Vyn::VynManager>();
            facade.adsManager = first.ads;
            facade.cloudManager = first.cloud;
            second = facade;
        });
    });
    runTo(30);
    world.loadScene("Game");
    runTo(1000);

    EXPECT_FALSE(second) << "the copy destroyed its own object";
    EXPECT_TRUE(first.facade);
    EXPECT_EQ(Vyn::VynManager::Instance(), first.facade.get());
    EXPECT_EQ(world.activeScene().roots().size(), 0u);
    EXPECT_EQ(countLines("VynManager onCreated 0"), 1);
    EXPECT_EQ(countLines("VynManager ShowBanner"), 1);
    EXPECT_EQ(countLines("Vyn Manager CloudInit"), 1);
    EXPECT_EQ(countLines("Vyn Manager AdversitiseInit 3"), 1) << "the first facade's start-up ran to its end";
}

} // namespace
