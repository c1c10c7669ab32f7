/*
 * Checks when a changed preference can be read by a second store opened on the same folder: not
 * after the set alone, but after an app pause or an explicit commit.
 */
#include "app/DataStores.h"
#include "tests/support/TempDir.h"
#include "tests/support/TestWorld.h"

#include "platform/engine/PrefsStore.h"
#include "platform/save/SaveStore.h"

namespace {

// The folder outlives the world and the stores in it.
struct StoresFolder {
    kyrtest::TempDir dir{"kyrron-stores"};
};

// Bases are destroyed in reverse order, so StoresFolder has to stay first.
class DataStores : public StoresFolder, public kyrtest::TestWorld {
protected:
    // Opens a new store on each call, so the value comes from the folder and not from the
    // installed store; -1 means nothing is stored.
    int storedSound() const { return plat::PrefsStore(dir.path()).getInt("Sound", -1); }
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

} // namespace
