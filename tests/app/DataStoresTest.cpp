#include "app/DataStores.h"
#include "app/DataDirLock.h"
#include "tests/app/KyrronProcess.h"
#include "tests/support/CapturedLog.h"
#include "tests/support/TempDir.h"
#include "tests/support/TestWorld.h"

#include "platform/engine/PrefsStore.h"
#include "platform/save/SaveStore.h"

#include <gmock/gmock.h>

namespace {

// The folder outlives the world and the stores in it.
struct StoresFolder {
    kyrtest::TempDir dir{"kyrron-stores"};
};

class DataStores : public StoresFolder, public kyrtest::TestWorld {
protected:
    int storedSound() const { return storedSoundIn(dir.path()); }
    static int storedSoundIn(const std::filesystem::path& data) {
        return plat::PrefsStore(data).getInt("Sound", -1);
    }
};

TEST_F(DataStores, PreferencesReachTheDiskWhenTheAppIsPausedAndAtExit) {
    app::DataStores::install(world, dir.path());
    auto* prefs = world.ifInstalled<plat::PrefsStore>();
    ASSERT_NE(prefs, nullptr);
    ASSERT_NE(world.ifInstalled<plat::SaveStore>(), nullptr);

    prefs->setInt("Sound", 0);
    EXPECT_EQ(storedSound(), -1) << "set is not saved";
    world.setAppPaused(true);
    EXPECT_EQ(storedSound(), 0);
    world.setAppPaused(false);

    prefs->setInt("Sound", 1);
    app::DataStores::commit(world);
    EXPECT_EQ(storedSound(), 1);
}

// A directory that could not give its lock at the start (a file stood where it should be) is played in
// memory. Once it can be made, the first save point takes the lock before anything is written there;
// while another game holds it, this one writes nothing and says so, and a game that took it keeps the
// next one out.
TEST_F(DataStores, TheLockIsTakenAtTheFirstSavePointTheDirectoryGivesItAndNoneIsWrittenWithoutIt) {
    kyrtest::CapturedLog log;
    const std::filesystem::path data = dir.path() / "data";
    kyrtest::writeFile(data, "a file where the data directory should be");
    auto lock = std::get<app::DataDirLock>(app::DataDirLock::acquire(data));
    ASSERT_FALSE(lock.held());
    app::DataStores::install(world, data);
    app::DataStores::guard(world, lock);
    auto& save = world.require<plat::SaveStore>();
    auto& prefs = world.require<plat::PrefsStore>();
    EXPECT_FALSE(save.save("UnlockLevel", 2));

    std::filesystem::remove(data);
    std::filesystem::create_directories(data);
    {
        auto other = app::DataDirLock::acquire(data);
        ASSERT_TRUE(std::get<app::DataDirLock>(other).held());
        EXPECT_FALSE(save.save("ChooseLevel", 2));
        prefs.setInt("Sound", 0);
        EXPECT_FALSE(prefs.save());
        EXPECT_FALSE(save.isSaving());
        EXPECT_FALSE(std::filesystem::exists(data / "save.db"));
        EXPECT_THAT(log.lines(), ::testing::Contains(::testing::HasSubstr(
                                     "Progress is kept in memory and not saved: the data directory " +
                                     data.string() + " is in use by another kyrron process")));
    }

    EXPECT_TRUE(save.save("Music", 1));
    EXPECT_TRUE(prefs.save());
    EXPECT_TRUE(lock.held());
    EXPECT_TRUE(std::holds_alternative<std::string>(app::DataDirLock::acquire(data)));
    EXPECT_EQ(2, plat::SaveStore(data).load("UnlockLevel", 1)) << "what waited in memory is written";
    EXPECT_EQ(2, plat::SaveStore(data).load("ChooseLevel", 1));
    EXPECT_EQ(0, storedSoundIn(data));
}

} // namespace
