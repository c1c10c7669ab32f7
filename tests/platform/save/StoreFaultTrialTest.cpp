// A save-heavy session of both stores run once for every open, write and sync it makes, with that
// one (and the two after it) failing as ENOSPC, EIO or EACCES would: nothing crashes, no file is
// ever set aside, and once the faults stop the next save point writes all the progress.
#include "platform/engine/PrefsStore.h"
#include "platform/save/SaveStore.h"
#include "tests/support/CapturedLog.h"
#include "tests/support/FaultyDisk.h"
#include "tests/support/TempDir.h"

#include <gtest/gtest.h>

#include <string>

namespace {

namespace fs = std::filesystem;
using kyrtest::FaultyDisk;

constexpr int kLevels = 6;

void playLevels(plat::SaveStore& save, plat::PrefsStore& prefs) {
    // The game reads its progress first, from whatever file the faults left.
    save.load("UnlockLevel", 1);
    for (int level = 1; level <= kLevels; ++level) {
        save.save("ChooseLevel", level);
        save.save("UnlockLevel", level + 1);
        prefs.setInt("Sound", level % 2);
        prefs.save();
    }
}

// The save point after the faults: one more save of each store.
bool finalSavePoint(const fs::path& dataDir, plat::SaveStore& save, plat::PrefsStore& prefs) {
    const bool saved = save.save("ChooseLevel", kLevels);
    prefs.setInt("Music", 0);
    return saved && prefs.save() && fs::exists(dataDir / "save.db");
}

// Thousands of syncs: in memory where the machine offers it.
fs::path trialBase() {
    std::error_code missing;
    return fs::is_directory("/dev/shm", missing) ? fs::path("/dev/shm") : fs::temp_directory_path();
}

bool anythingSetAside(const fs::path& dataDir) {
    for (const auto& entry : fs::directory_iterator(dataDir)) {
        if (entry.path().filename().string().find(".corrupt-") != std::string::npos) {
            return true;
        }
    }
    return false;
}

struct Trial {
    FaultyDisk::Operation operation;
    FaultyDisk::Failure failure;
    const char* name;
};

class StoreFaultTrial : public ::testing::TestWithParam<Trial> {
protected:
    kyrtest::CapturedLog log;
};

TEST_P(StoreFaultTrial, EveryFailingOperationLeavesTheProgressWholeOnceTheFaultsStop) {
    std::uint64_t operations = 0;
    {
        kyrtest::TempDir clean("kyrron-trial", trialBase());
        FaultyDisk disk;
        plat::SaveStore save(clean.path());
        plat::PrefsStore prefs(clean.path());
        playLevels(save, prefs);
        operations = disk.seen(GetParam().operation);
    }
    ASSERT_GT(operations, 0u);
    for (std::uint64_t n = 1; n <= operations; ++n) {
        SCOPED_TRACE("failing operation " + std::to_string(n) + " of " + std::to_string(operations));
        kyrtest::TempDir dir("kyrron-trial", trialBase());
        {
            // The stores close (and fold their logs in) with the disk still in place.
            FaultyDisk disk;
            {
                disk.plan({GetParam().operation, GetParam().failure, n, 3});
                plat::SaveStore save(dir.path());
                plat::PrefsStore prefs(dir.path());
                playLevels(save, prefs);
                ASSERT_GT(disk.failed(), 0u);
                disk.clear();
                EXPECT_TRUE(finalSavePoint(dir.path(), save, prefs));
            }
        }
        EXPECT_FALSE(anythingSetAside(dir.path()));
        plat::SaveStore save(dir.path());
        plat::PrefsStore prefs(dir.path());
        EXPECT_EQ(kLevels + 1, save.load("UnlockLevel", 0));
        EXPECT_EQ(kLevels, save.load("ChooseLevel", 0));
        EXPECT_EQ(kLevels % 2, prefs.getInt("Sound", -1));
        EXPECT_EQ(0, prefs.getInt("Music", -1));
        if (::testing::Test::HasFailure()) {
            return;
        }
    }
}

INSTANTIATE_TEST_SUITE_P(
    Faults, StoreFaultTrial,
    ::testing::Values(Trial{FaultyDisk::Operation::Open, FaultyDisk::Failure::NoAccess, "OpenRefused"},
                      Trial{FaultyDisk::Operation::Open, FaultyDisk::Failure::NoSpace, "OpenOnAFullDisk"},
                      Trial{FaultyDisk::Operation::Write, FaultyDisk::Failure::NoSpace, "WriteOnAFullDisk"},
                      Trial{FaultyDisk::Operation::Write, FaultyDisk::Failure::IoError, "WriteIoError"},
                      Trial{FaultyDisk::Operation::Sync, FaultyDisk::Failure::IoError, "SyncIoError"}),
    [](const auto& info) { return std::string(info.param.name); });

} // namespace
