// How code reaches the world and its services: engine defaults are made on first use, every
// other service must have been installed, and a component finds its world through its object.
#include "platform/ads/AdNetwork.h"
#include "platform/audio/AudioOutput.h"
#include "platform/engine/PrefsStore.h"
#include "platform/input/TouchInput.h"
#include "platform/render/Renderer.h"
#include "platform/save/SaveStore.h"
#include "tests/support/TestWorld.h"

#include <memory>
#include <string>
#include <vector>

namespace {

class Reaching : public kyrtest::TestWorld {};
using ReachingDeathTest = Reaching;

struct Plain : plat::Clonable<Plain> {};

TEST_F(Reaching, AnEngineDefaultIsMadeOnceOnFirstUse) {
    EXPECT_EQ(world.ifInstalled<plat::TouchInput>(), nullptr) << "asking must not make it";
    plat::TouchInput& made = world.require<plat::TouchInput>();
    EXPECT_EQ(&world.require<plat::TouchInput>(), &made);
    EXPECT_EQ(world.ifInstalled<plat::TouchInput>(), &made);
}

TEST_F(Reaching, AnInstalledServiceTakesTheDefaultsPlace) {
    auto& installed = world.installService(std::make_unique<plat::AudioOutput>(world));
    EXPECT_EQ(&world.require<plat::AudioOutput>(), &installed);

    EXPECT_EQ(world.ifInstalled<plat::Renderer>(), nullptr);
    auto& renderer = world.installService(std::make_unique<plat::Renderer>(world));
    EXPECT_EQ(&world.require<plat::Renderer>(), &renderer);
}

// The fault this guards against: a renderer asked for before the window's is installed used
// to be made off-screen on the spot, and the window's came too late to be used.
TEST_F(ReachingDeathTest, AServiceThatIsNotInstalledStopsTheRunNamingItAndItsInstaller) {
    GTEST_FLAG_SET(death_test_style, "threadsafe");
    EXPECT_DEATH(world.require<plat::Renderer>(),
                 "the service plat::Renderer is not installed: app::GameApp .* installs it");
    EXPECT_DEATH(world.require<plat::SaveStore>(),
                 "the service plat::SaveStore is not installed: app::DataStores::install installs it");
    EXPECT_DEATH(world.require<plat::PrefsStore>(),
                 "the service plat::PrefsStore is not installed: app::DataStores::install");
    EXPECT_DEATH(world.require<plat::AdNetwork>(),
                 "the service plat::AdNetwork is not installed: app::PlatformServices::install");
}

TEST_F(Reaching, AComponentReachesTheWorldOfItsObjectsScene) {
    auto& probe = world.createObject("probe").addComponent<Plain>();
    EXPECT_EQ(&probe.world(), &world);
    EXPECT_EQ(&probe.object().scene()->world(), &world);

    // Moved to the persistent scene, still the same world.
    probe.object().keepAcrossScenes();
    EXPECT_EQ(probe.object().scene(), &world.persistentScene());
    EXPECT_EQ(&probe.world(), &world);
}

TEST_F(ReachingDeathTest, AnObjectOutsideEverySceneBelongsToNoWorld) {
    GTEST_FLAG_SET(death_test_style, "threadsafe");
    auto fuse = plat::SceneObject::makeTemplate("Fuse");
    auto& probe = fuse->addComponent<Plain>();
    EXPECT_DEATH(probe.world(), "the object \"Fuse\" is outside every scene .* belongs to no world");
    const auto asksWhileConfigured = [this] {
        world.createObject("Fresh", nullptr,
                           [](plat::SceneObject& o) { (void)o.addComponent<Plain>().world(); });
    };
    EXPECT_DEATH(asksWhileConfigured(), "the object \"Fresh\" is outside every scene");
    Plain loose;
    EXPECT_DEATH(loose.world(), "the component .*Plain is not attached to a scene object");
    // Destroying a template's part needs no world of the template's own.
    world.destroy(probe);
    frames(1);
    EXPECT_TRUE(fuse->components().empty());
}

// A service that notes its name in `gone` when it is torn down.
template <int N> struct Noted : plat::OnDemandService {
    explicit Noted(plat::World&) {}
    ~Noted() override { gone->push_back("service " + std::to_string(N)); }
    std::vector<std::string>* gone = nullptr;
};

template <int N> Noted<N>& noted(plat::World& world, std::vector<std::string>& gone) {
    auto service = std::make_unique<Noted<N>>(world);
    service->gone = &gone;
    return world.installService(std::move(service));
}

// A later service may lean on an earlier one until its last moment, so they go newest first; a
// replaced one goes at once and its successor keeps its place.
TEST(ServiceTeardown, ServicesGoNewestFirstAndAReplacedOneAtOnce) {
    std::vector<std::string> gone;
    {
        plat::World world;
        noted<1>(world, gone);
        noted<2>(world, gone);
        noted<3>(world, gone);
        Noted<1>& replacement = noted<1>(world, gone);
        EXPECT_EQ(gone, std::vector<std::string>{"service 1"});
        EXPECT_EQ(&world.require<Noted<1>>(), &replacement);
        EXPECT_EQ(world.ifInstalled<Noted<4>>(), nullptr) << "a type never installed";
    }
    EXPECT_EQ(gone, (std::vector<std::string>{"service 1", "service 3", "service 2", "service 1"}));
}

} // namespace
