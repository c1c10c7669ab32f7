// save.db in the states a real folder produces: something other than a file in its place or its
// companions', another program's database, a newer version's. Each is said in one log line, and
// nothing the player had is lost: what can be set aside is kept under another name, what belongs to
// a newer game is not touched at all.
#include "platform/engine/DebugLog.h"
#include "platform/save/SaveStore.h"
#include "tests/support/CapturedLog.h"
#include "tests/support/FaultyDisk.h"
#include "tests/support/FoldedLog.h"
#include "tests/support/OddFile.h"
#include "tests/support/TempDir.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <sqlite3.h>

#include <cstring>
#include <fstream>
#include <iterator>

namespace {

namespace fs = std::filesystem;
using kyrtest::OddFile;
using kyrtest::OddPlace;
using ::testing::SizeIs;

// Unsorted, which is enough here: callers expect one match or none.
std::vector<fs::path> filesStartingWith(const fs::path& dir, std::string_view prefix) {
    std::vector<fs::path> found;
    for (const auto& entry : fs::directory_iterator(dir)) {
        if (entry.path().filename().string().starts_with(prefix)) {
            found.push_back(entry.path());
        }
    }
    return found;
}

std::string readBytes(const fs::path& file) {
    std::ifstream in(file, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

// Runs `sql` on `file` as another program would.
void runSql(const fs::path& file, const char* sql) {
    sqlite3* db = nullptr;
    ASSERT_EQ(sqlite3_open(file.c_str(), &db), SQLITE_OK);
    // EXPECT rather than ASSERT, so that the connection is closed even after a failing statement
    // and does not stay open on the file.
    EXPECT_EQ(sqlite3_exec(db, sql, nullptr, nullptr, nullptr), SQLITE_OK) << sqlite3_errmsg(db);
    // Closing the last connection folds a write-ahead log into the file, so a caller can
    // afterwards compare the bytes of save.db alone.
    sqlite3_close(db);
}

class StoreFileState : public ::testing::Test {
protected:
    kyrtest::CapturedLog log;
    kyrtest::TempDir dir{"kyrron-save-state"};
    fs::path file() const { return dir.path() / "save.db"; }
};

class StoreOddFile : public StoreFileState, public ::testing::WithParamInterface<OddPlace> {};

TEST_P(StoreOddFile, IsSetAsideAndTheProgressIsWrittenInAFreshFile) {
    const fs::path odd = dir.path() / GetParam().name;
    // With the odd thing in the place of save.db itself there is no earlier progress, so the
    // default 1 is expected; beside a healthy save.db the stored 7 has to survive.
    const bool companion = odd != file();
    if (companion) {
        ASSERT_TRUE(plat::SaveStore(dir.path()).save("UnlockLevel", 7));
        // What stood in the companion's place held nothing of the player's.
        kyrtest::foldLog(file());
    }
    if (!kyrtest::makeOddFile(odd, GetParam().kind)) {
        // Making a device node, for one, can need rights the test lacks. Missing permission skips
        // the case; another error fails it.
        ASSERT_EQ(errno, EPERM) << std::strerror(errno);
        GTEST_SKIP() << "this machine does not let a test make " << kyrtest::oddFileText(GetParam().kind);
    }
    plat::DebugLog::instance().clearCaptured();
    {
        plat::SaveStore store(dir.path());
        EXPECT_EQ(companion ? 7 : 1, store.load("UnlockLevel", 1));
        EXPECT_TRUE(store.save("ChooseLevel", 3));
        EXPECT_TRUE(store.isSaving());
    }
    // The new name starts with that of the odd thing itself, for example save.db-wal.unusable-, so
    // a bad companion is moved under its own name.
    const auto aside = filesStartingWith(dir.path(), std::string(GetParam().name) + ".unusable-");
    ASSERT_THAT(aside, SizeIs(1));
    // symlink_status looks at the link itself. Following a loop would fail, and the link has to be
    // moved as a link.
    EXPECT_EQ(fs::symlink_status(aside[0]).type() == fs::file_type::symlink,
              GetParam().kind == OddFile::SymlinkLoop);
    const auto lines = plat::DebugLog::instance().capturedLines();
    ASSERT_THAT(lines, SizeIs(1));
    EXPECT_EQ(lines[0], "Data file " + odd.string() + " was " + kyrtest::oddFileText(GetParam().kind) +
                            ": set aside as " + aside[0].string() + ", a new file takes its place");
    plat::SaveStore reopened(dir.path());
    EXPECT_EQ(3, reopened.load("ChooseLevel", 1));
    EXPECT_EQ(companion ? 7 : 1, reopened.load("UnlockLevel", 1));
}

// SQLite also looks beside the database for a write-ahead log, its shared-memory index and a
// rollback journal, so each of those names gets at least one case besides the five for save.db.
INSTANTIATE_TEST_SUITE_P(
    Places, StoreOddFile,
    ::testing::Values(OddPlace{"save.db", OddFile::Pipe}, OddPlace{"save.db", OddFile::Directory},
                      OddPlace{"save.db", OddFile::SymlinkLoop}, OddPlace{"save.db", OddFile::Socket},
                      OddPlace{"save.db", OddFile::Device}, OddPlace{"save.db-wal", OddFile::Directory},
                      OddPlace{"save.db-wal", OddFile::Pipe}, OddPlace{"save.db-shm", OddFile::SymlinkLoop},
                      OddPlace{"save.db-journal", OddFile::Pipe}),
    [](const auto& info) { return kyrtest::testNameOf(info.param); });

// Another program's database, and a table of the store's name that is not the store's.
struct Foreign {
    const char* name;
    const char* sql;
    // Has to match the reason in the log line word for word, as the whole line is compared.
    const char* why;
};

class StoreForeignFile : public StoreFileState, public ::testing::WithParamInterface<Foreign> {};

TEST_P(StoreForeignFile, IsKeptAsForeignAndTheStoreStartsAfresh) {
    // sqlite3_open creates the missing save.db, so the store meets a sound SQLite file that it did
    // not write.
    runSql(file(), GetParam().sql);
    const std::string foreignBytes = readBytes(file());
    plat::DebugLog::instance().clearCaptured();
    {
        plat::SaveStore store(dir.path());
        EXPECT_EQ(1, store.load("UnlockLevel", 1));
        EXPECT_TRUE(store.save("UnlockLevel", 2));
    }
    const auto aside = filesStartingWith(dir.path(), "save.db.foreign-");
    ASSERT_THAT(aside, SizeIs(1));
    EXPECT_EQ(foreignBytes, readBytes(aside[0]));
    const auto lines = plat::DebugLog::instance().capturedLines();
    ASSERT_THAT(lines, SizeIs(1));
    EXPECT_EQ(lines[0], "Store file " + file().string() + " is not this game's store (" + GetParam().why +
                            "): moved aside to " + aside[0].string() + ", starting empty");
    EXPECT_EQ(2, plat::SaveStore(dir.path()).load("UnlockLevel", 1)) << "the next run reads the fresh file";
}

// The second table has the right name, so its columns have to give it away. The log lists them
// with their declared types and without constraints: id INTEGER PRIMARY KEY appears as id INTEGER.
INSTANTIATE_TEST_SUITE_P(
    Schemas, StoreForeignFile,
    ::testing::Values(Foreign{"AnotherProgramsDatabase",
                              "CREATE TABLE contacts (name TEXT, phone TEXT); "
                              "INSERT INTO contacts VALUES ('Ada', '555')",
                              "it has no table entries"},
                      Foreign{"TableOfTheSameNameWithOtherColumns",
                              "CREATE TABLE entries (id INTEGER PRIMARY KEY, payload BLOB); "
                              "INSERT INTO entries (payload) VALUES (x'00')",
                              "its table entries has the columns (id INTEGER, payload BLOB), not (key TEXT, "
                              "type TEXT, value)"}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(StoreFileState, ANewerVersionsFileIsReadButNeverWrittenNorSetAside) {
    ASSERT_TRUE(plat::SaveStore(dir.path()).save("UnlockLevel", 7));
    // Raises the version number stored in the file's header and leaves the rows as they are, so
    // the 7 can still be read.
    runSql(file(), "PRAGMA user_version = 2");
    // Taken after runSql has closed its connection, so the bytes contain both the 7 and the new
    // version.
    const std::string newerBytes = readBytes(file());
    plat::DebugLog::instance().clearCaptured();
    {
        plat::SaveStore store(dir.path());
        EXPECT_EQ(7, store.load("UnlockLevel", 1));
        EXPECT_FALSE(store.save("UnlockLevel", 8));
        EXPECT_FALSE(store.save("ChooseLevel", 8));
        EXPECT_EQ(8, store.load("UnlockLevel", 1)) << "the run goes on with what the player did";
        EXPECT_FALSE(store.isSaving());
    }
    EXPECT_EQ(newerBytes, readBytes(file()));
    EXPECT_THAT(filesStartingWith(dir.path(), "save.db."), SizeIs(0));
    EXPECT_THAT(plat::DebugLog::instance().capturedLines(),
                ::testing::ElementsAre("Store file " + file().string() +
                                       " was written by a newer version of the game (version 2): reading it "
                                       "read-only, progress made in this version cannot be saved"));
}

TEST_F(StoreFileState, AnEmptyDatabaseAndOneWithExtraTablesAreTheStoresOwn) {
    // entries has the expected columns but no rows, and notes is a table the store has no use for.
    // Neither makes the file foreign, so saving works at once and nothing is logged.
    runSql(file(), "CREATE TABLE entries (key TEXT PRIMARY KEY NOT NULL, type TEXT NOT NULL, value); "
                   "CREATE TABLE notes (text TEXT)");
    {
        plat::SaveStore store(dir.path());
        EXPECT_TRUE(store.save("UnlockLevel", 4));
    }
    EXPECT_EQ(4, plat::SaveStore(dir.path()).load("UnlockLevel", 1));
    EXPECT_THAT(filesStartingWith(dir.path(), "save.db."), SizeIs(0));
    EXPECT_THAT(plat::DebugLog::instance().capturedLines(), SizeIs(0));
}

// The folder removed under a running game (a cleaner, the user): the open connection still reads the
// deleted file, and all it held goes into the new one, once the folder can be made again.
TEST_F(StoreFileState, AFolderRemovedWhileTheGameRunsIsMadeAgainWithAllItHeld) {
    const fs::path folder = dir.path() / "data";
    plat::SaveStore store(folder);
    ASSERT_TRUE(store.save("UnlockLevel", 7));
    // On POSIX systems an unlinked file stays readable through descriptors already open, which is
    // why the store can still give the 7 below.
    fs::remove_all(folder);
    // A plain file under the folder's name keeps the store from making the folder again. The
    // temporary stream closes at the end of the statement.
    std::ofstream(folder) << "a file where the folder was";
    plat::DebugLog::instance().clearCaptured();

    EXPECT_FALSE(store.save("ChooseLevel", 2));
    EXPECT_EQ(7, store.load("UnlockLevel", 1)) << "read from the file that is gone";
    EXPECT_FALSE(store.isSaving());
    fs::remove(folder);
    // The way is free again: this save makes the folder and writes the 7 from the deleted file and
    // the refused ChooseLevel along with Sound.
    EXPECT_TRUE(store.save("Sound", 0));

    const auto lines = plat::DebugLog::instance().capturedLines();
    // The first line tells of the missing file that could not be replaced, the second of the new
    // one; the third is checked by number alone.
    ASSERT_THAT(lines, SizeIs(3));
    EXPECT_THAT(lines[0], ::testing::HasSubstr("it was deleted or moved away, and a new one cannot be made"));
    EXPECT_EQ(lines[1],
              "Store file " + (folder / "save.db").string() +
                  " was deleted or moved away while the game ran: what it held is written there anew");
    plat::SaveStore reopened(folder);
    EXPECT_EQ(7, reopened.load("UnlockLevel", 1));
    EXPECT_EQ(2, reopened.load("ChooseLevel", 1));
    EXPECT_EQ(0, reopened.load("Sound", 1));
}

// A read cut short on the way looks like damage to SQLite; setting the file aside for it would start
// the player again at level 1. Each read of opening a healthy store is cut once in turn.
TEST_F(StoreFileState, AReadCutShortWhileOpeningIsNotTakenForDamage) {
    ASSERT_TRUE(plat::SaveStore(dir.path()).save("UnlockLevel", 7));
    kyrtest::FaultyDisk disk;
    // A run on the working disk, to learn how many reads opening and loading take; the loop then
    // fails them one by one.
    plat::SaveStore{dir.path()}.load("UnlockLevel", 1);
    const std::uint64_t reads = disk.seen(kyrtest::FaultyDisk::Operation::Read);
    // With no reads counted the loop would not run and the test would pass without checking
    // anything.
    ASSERT_GT(reads, 0u);
    for (std::uint64_t read = 1; read <= reads; ++read) {
        SCOPED_TRACE(read);
        disk.plan({kyrtest::FaultyDisk::Operation::Read, kyrtest::FaultyDisk::Failure::IoError, read, 1});
        {
            plat::SaveStore store(dir.path());
            // The save has to succeed in spite of the cut read, so the store must get over one
            // failure by itself.
            EXPECT_TRUE(store.save("ChooseLevel", static_cast<int>(read)));
        }
        // Cleared before the checks below, so that a fault not yet used up cannot hit the store
        // that does the checking.
        disk.clear();
        EXPECT_THAT(filesStartingWith(dir.path(), "save.db."), SizeIs(0));
        EXPECT_EQ(7, plat::SaveStore(dir.path()).load("UnlockLevel", 1));
    }
}

} // namespace
