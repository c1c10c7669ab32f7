/*
 * Checks how the static record behind each kind of singleton fills, moves and empties as
 * components and config assets come and go. The component tests make instances through Instance(),
 * addComponent or a registered scene's builder, then read the record back through Instance() or
 * the non-creating InstanceRaw(). The asset tests do the same with files read through a store and
 * with bare objects whose onFieldsRead() is called by hand. Records belong to a type and not to a
 * test, so a test that starts by expecting null relies on earlier worlds and stores having emptied
 * theirs.
 */
#include "tests/support/TestWorld.h"

#include "framework/core/GlobalConfigSerialized.h"
#include "framework/core/PersistentSingleton.h"
#include "framework/core/Singleton.h"
#include "framework/core/SingletonCollection.h"
#include "framework/core/SingletonStillDestroy.h"
#include "platform/engine/AssetStore.h"

#include <fstream>
#include <memory>
#include <type_traits>
#include <typeinfo>

namespace {

using ZelvoEngine::Core::GlobalConfigSerialized;
using ZelvoEngine::Core::PersistentSingleton;
using ZelvoEngine::Core::Singleton;
using ZelvoEngine::Core::SingletonCollection;

// Each type names itself in its base, so each has a record of its own and Keeper's duplicates say
// nothing about OtherKeeper.
struct Reader : plat::Clonable<Reader, Singleton<Reader>> {};
struct Keeper : plat::Clonable<Keeper, PersistentSingleton<Keeper>> {
    int extraSteps = 0;
    void OnCreated() override {
        // The override replaces the base's version, so without this call a Keeper would skip the
        // singleton's own creation work.
        PersistentSingleton<Keeper>::OnCreated();
        ++extraSteps; // a subclass's own creation work still runs on a doomed duplicate
    }
};
struct OtherKeeper : plat::Clonable<OtherKeeper, PersistentSingleton<OtherKeeper>> {};
struct Tracker : plat::Clonable<Tracker, SingletonStillDestroy<Tracker>> {};

std::size_t objectCount(plat::World& w) {
    std::size_t n = 0;
    w.forEachLoadedObject([&](plat::SceneObject&) { ++n; });
    return n;
}

class Singletons : public kyrtest::TestWorld {};

TEST_F(Singletons, InstanceCreatesExactlyOneObjectAndThenReusesIt) {
    // Has to come before the first Instance() call, which fills the record.
    EXPECT_EQ(Reader::InstanceRaw(), nullptr);
    EXPECT_EQ(objectCount(world), 0u) << "InstanceRaw must not create";
    Reader* first = Reader::Instance();
    ASSERT_NE(first, nullptr);
    EXPECT_EQ(first->object().name(), plat::SceneObject::kDefaultName);
    EXPECT_EQ(Reader::Instance(), first);
    EXPECT_EQ(Reader::InstanceRaw(), first);
    EXPECT_EQ(objectCount(world), 1u);

    Keeper* keeper = Keeper::Instance();
    // Living in the persistent scene is what lets a keeper outlast a scene load.
    EXPECT_EQ(keeper->object().scene(), &world.persistentScene());
}

TEST_F(Singletons, NewestSingletonTakesTheRecordAndBothLive) {
    auto& a = world.createObject("a").addComponent<Reader>();
    auto& b = world.createObject("b").addComponent<Reader>();
    EXPECT_EQ(Reader::Instance(), &b);
    // Gives a destruction put off to the frame's end the chance to happen before the older reader
    // is checked.
    world.frame();
    EXPECT_TRUE(plat::Ref<Reader>(a));
}

TEST_F(Singletons, InactiveInstanceIsNotFound) {
    auto& hidden = world.createObject("hidden");
    // Switched off before it gets its component, so the reader is never on an active object.
    hidden.setActive(false);
    hidden.addComponent<Reader>();
    Reader* made = Reader::Instance();
    EXPECT_NE(&made->object(), &hidden);
}

TEST_F(Singletons, SingletonRecordEmptiesWithItsSceneAndIsFoundAgainInTheNext) {
    world.registerScene("One",
                        [](plat::World& w, plat::Scene&) { w.createObject("r1").addComponent<Reader>(); });
    world.registerScene("Two",
                        [](plat::World& w, plat::Scene&) { w.createObject("r2").addComponent<Reader>(); });
    world.loadSceneNow("One");
    EXPECT_EQ(Reader::Instance()->object().name(), "r1");
    world.loadScene("Two");
    // loadScene only asks for the change and a frame carries it out, unlike loadSceneNow above.
    world.frame();
    EXPECT_EQ(Reader::Instance()->object().name(), "r2");
}

TEST_F(Singletons, PersistentDuplicateInOneSceneIsDestroyedAtFrameEnd) {
    auto& first = world.createObject("first").addComponent<Keeper>();
    auto& dupObject = world.createObject("dup");
    dupObject.addComponent<OtherKeeper>();
    auto& dup = dupObject.addComponent<Keeper>();
    // Creation work runs inside addComponent, so the count is 1 before any frame. The duplicate is
    // read here because its object is gone after the frame below.
    EXPECT_EQ(dup.extraSteps, 1);
    EXPECT_FALSE(plat::Ref<plat::SceneObject>(dupObject))
        << "the whole object goes, with its other components";
    world.frame();
    EXPECT_EQ(Keeper::Instance(), &first);
    EXPECT_EQ(world.findAll<Keeper>(true).size(), 1u);
    // InstanceRaw, since Instance() would make a new one and hide the empty record.
    EXPECT_EQ(OtherKeeper::InstanceRaw(), nullptr) << "the other component was on the doomed object";
}

TEST_F(Singletons, PersistentManagerSurvivesSceneReloadsAndTheCopyIsDestroyed) {
    world.registerScene(
        "Game", [](plat::World& w, plat::Scene&) { w.createObject("manager").addComponent<Keeper>(); });
    world.loadSceneNow("Game");
    Keeper* first = Keeper::Instance();
    for (int reload = 0; reload < 2; ++reload) {
        world.loadScene("Game");
        // Two frames leave room for the load and for the new duplicate's destruction at a frame's
        // end.
        world.frame();
        world.frame();
        EXPECT_EQ(Keeper::Instance(), first);
        EXPECT_EQ(world.findAll<Keeper>(true).size(), 1u);
    }
}

TEST_F(Singletons, StillDestroyRecordEmptiesWhenAnyInstanceDies) {
    auto& a = world.createObject("a").addComponent<Tracker>();
    auto& b = world.createObject("b").addComponent<Tracker>();
    EXPECT_EQ(Tracker::Instance(), &b);
    world.destroy(a);
    // The record held b, which still lives, yet the death of a empties it; Instance() neither
    // searches for b nor creates another.
    EXPECT_EQ(Tracker::Instance(), nullptr);
    world.createObject("c").addComponent<Tracker>();
    EXPECT_NE(Tracker::Instance(), nullptr);
}

struct Config : GlobalConfigSerialized<Config> {
    int volume = 0;
    void readFields(const plat::FieldReader& f) override { volume = f.get<int>("volume"); }
};
struct Names : SingletonCollection<Names, std::string> {};

TEST_F(Singletons, ConfigAssetsRecordTheLastReadOne) {
    EXPECT_EQ(Config::Instance(), nullptr);
    // The process id keeps test runs at the same time out of each other's files.
    const auto dir = std::filesystem::temp_directory_path() / ("kyr-config-" + std::to_string(::getpid()));
    std::filesystem::create_directories(dir);
    std::ofstream(dir / "a.json") << R"({"volume": 3})";
    std::ofstream(dir / "b.json") << R"({"volume": 5})";
    std::ofstream(dir / "names.json") << R"({"items": ["x", "y"]})";
    {
        // The inner block ends the store's life, and its assets' with it, before the last check.
        plat::AssetStore store(dir);
        store.load<Config>("a");
        EXPECT_EQ(Config::Instance()->volume, 3);
        store.load<Config>("b");
        EXPECT_EQ(Config::Instance()->volume, 5);
        EXPECT_EQ(store.load<Names>("names").items, (std::vector<std::string>{"x", "y"}));
        EXPECT_EQ(Names::Instance(), store.find<Names>("names"));
    }
    EXPECT_EQ(Config::Instance(), nullptr) << "a freed asset must not stay recorded";
    std::filesystem::remove_all(dir);
}

// An asset that was never read, or one read before the recorded one, may be freed at any time
// (a store's other entries, a tool's scratch copy): that must not empty the record of the one
// that is still recorded.
TEST_F(Singletons, FreeingAnotherAssetLeavesTheRecordedOne) {
    // The type travels as an empty type_identity value, so one lambda can serve both asset kinds.
    const auto check = [](auto type) {
        using Asset = typename decltype(type)::type;
        auto older = std::make_unique<Asset>();
        older->onFieldsRead();
        Asset recorded;
        recorded.onFieldsRead();
        // Freed at once without being read, while another asset holds the record.
        std::make_unique<Asset>().reset();
        older.reset();
        EXPECT_EQ(Asset::Instance(), &recorded) << typeid(Asset).name();
    };
    check(std::type_identity<Config>{});
    check(std::type_identity<Names>{});
}

} // namespace
