#include "platform/ads/LocalAdNetwork.h"
#include "platform/engine/SceneObject.h"
#include "platform/render/Renderer.h"
#include "platform/ui/EventSystem.h"
#include "tests/support/TestWorld.h"

namespace {

class AdPlaceholders : public kyrtest::TestWorld {
protected:
    AdPlaceholders() {
        network.start("key");
        // At 60 frames a second, 61 frames just pass the one second a load takes, so the first
        // rewarded video is ready before a test body runs.
        frames(61);
    }

    static plat::LocalAdNetworkSettings shown() {
        plat::LocalAdNetworkSettings settings;
        settings.display = plat::AdDisplay::Always;
        // The ad has to stay up until its close control is clicked; one that closed by itself
        // would take the control away.
        settings.closeWhenPlayed = false;
        return settings;
    }

    // Searches the first root only and takes the first object of that name. No root, no such
    // object and an inactive object or parent all give false.
    bool visible(std::string_view name) {
        plat::SceneObject* root =
            world.persistentScene().roots().empty() ? nullptr : world.persistentScene().roots()[0].get();
        plat::SceneObject* found = nullptr;
        if (root != nullptr) {
            root->forEachInTree([&](plat::SceneObject& o) {
                if (found == nullptr && o.name() == name) {
                    found = &o;
                }
            });
        }
        return found != nullptr && found->activeInHierarchy();
    }

    // Initialised before the constructor body, which already calls start() on it.
    plat::LocalAdNetwork& network = plat::LocalAdNetwork::install(world, shown());
    plat::EventSystem& events = world.require<plat::EventSystem>();
};

TEST_F(AdPlaceholders, TheRewardedPlaceholderClaimsAndCloses) {
    network.showRewarded();
    frames(1);
    EXPECT_TRUE(visible(plat::AdPlaceholders::kRewarded));
    EXPECT_FALSE(visible(plat::AdPlaceholders::kInterstitial));

    ASSERT_TRUE(events.click(plat::AdPlaceholders::kClaimControl));
    // The network knows of the click at once, while the scene follows with the next frame; hence
    // the frame before the control is looked up again.
    EXPECT_TRUE(network.showPlayed());
    frames(1);
    EXPECT_FALSE(visible(plat::AdPlaceholders::kClaimControl)) << "claimed once";

    ASSERT_TRUE(events.click(plat::AdPlaceholders::kCloseControl));
    EXPECT_EQ(network.showing(), plat::ShowingAd::None);
    frames(1);
    EXPECT_FALSE(visible(plat::AdPlaceholders::kRewarded));
}

TEST_F(AdPlaceholders, TheInterstitialPlaceholderCloses) {
    network.makeInterstitialReady();
    network.showInterstitial();
    frames(1);
    EXPECT_TRUE(visible(plat::AdPlaceholders::kInterstitial));
    ASSERT_TRUE(events.click(plat::AdPlaceholders::kCloseControl));
    frames(1);
    EXPECT_FALSE(visible(plat::AdPlaceholders::kInterstitial));
}

TEST_F(AdPlaceholders, TheBannerShowsOnceLoadedAndGoesWhenDestroyed) {
    EXPECT_FALSE(visible(plat::AdPlaceholders::kBanner));
    network.loadBanner(plat::BannerSize::FullWidth, plat::BannerPosition::Bottom);
    frames(61);
    EXPECT_TRUE(visible(plat::AdPlaceholders::kBanner));
    network.destroyBanner();
    frames(1);
    EXPECT_FALSE(visible(plat::AdPlaceholders::kBanner));
}

// Their controls call the network that drew them; a replaced network must take them along.
TEST_F(AdPlaceholders, AReplacedNetworkTakesItsPlaceholdersAlong) {
    network.makeInterstitialReady();
    network.showInterstitial();
    frames(1);
    ASSERT_TRUE(visible(plat::AdPlaceholders::kInterstitial));

    // No frame runs between the replacement and the two checks below, so the placeholder must be
    // out of sight and out of reach of clicks at once; its root may go with the next frame. The
    // member network still refers to the old network and is not used again.
    plat::LocalAdNetwork::install(world);
    EXPECT_FALSE(visible(plat::AdPlaceholders::kInterstitial));
    EXPECT_FALSE(events.click(plat::AdPlaceholders::kCloseControl));
    frames(1);
    EXPECT_TRUE(world.persistentScene().roots().empty());
}

TEST(AdPlaceholdersDisplay, OffScreenByDefaultNothingIsBuilt) {
    plat::World world;
    auto& network = plat::LocalAdNetwork::install(world);
    world.installService(std::make_unique<plat::Renderer>(world));
    network.start("key");
    network.loadBanner(plat::BannerSize::FullWidth, plat::BannerPosition::Bottom);
    // 90 frames are a second and a half, past the banner's load, so the network counts the banner
    // as visible although nothing was built for it.
    for (int i = 0; i < 90; ++i) {
        world.frame();
    }
    EXPECT_TRUE(network.bannerVisible());
    EXPECT_TRUE(world.persistentScene().roots().empty());
}

} // namespace
