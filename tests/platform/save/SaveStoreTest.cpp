/*
 * Runs a save store against real files in a temporary directory and checks what it answers, what
 * it leaves on disk and how many log lines it writes. Many tests save through one store, let it
 * close and open a second on the same directory, which can know nothing but what reached the file.
 * The failure tests damage, lock or fault the file and then look at the log lines captured since.
 * Two outcomes are kept apart: a broken file is renamed and a fresh one started, while one that is
 * locked, unwritable or unreadable stays where it is.
 */
#include "platform/save/SaveStore.h"
#include "platform/engine/DebugLog.h"
#include "tests/support/CapturedLog.h"
#include "tests/support/FaultyDisk.h"
#include "tests/support/FoldedLog.h"
#include "tests/support/TempDir.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <climits>
#include <cmath>
#include <fstream>
#include <iterator>
#include <limits>
#include <sys/wait.h>
#include <unistd.h>

namespace {

using ::testing::HasSubstr;
using ::testing::Not;
using ::testing::SizeIs;
namespace fs = std::filesystem;

std::string readBytes(const fs::path& file) {
    std::ifstream in(file, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

// Changes bytes in place and leaves the rest of an existing file alone: opening for both reading
// and writing does not truncate, so 512 bytes at offset 4096 replace bytes 4096 to 4607 and
// nothing else. That mode fails on a file that does not exist, and the second open, for writing
// alone, then creates it.
void writeBytes(const fs::path& file, std::string_view bytes, std::streamoff offset = 0) {
    std::fstream out(file, std::ios::binary | std::ios::in | std::ios::out);
    if (!out) {
        out.open(file, std::ios::binary | std::ios::out);
    }
    out.seekp(offset);
    out.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
}

// The file must exist, or resize_file throws. Emptying it first matters because writeBytes would
// leave the old tail behind: the 11 bytes of "broken once" would still be followed by old database
// pages.
void overwrite(const fs::path& file, std::string_view bytes) {
    fs::resize_file(file, 0);
    writeBytes(file, bytes);
}

// Files in `dir` whose names start with `prefix`.
std::vector<fs::path> filesStartingWith(const fs::path& dir, std::string_view prefix) {
    std::vector<fs::path> found;
    for (const auto& entry : fs::directory_iterator(dir)) {
        if (entry.path().filename().string().starts_with(prefix)) {
            found.push_back(entry.path());
        }
    }
    // directory_iterator gives entries in no fixed order, and callers pick results by index.
    std::sort(found.begin(), found.end());
    return found;
}

class SaveStoreTest : public ::testing::Test {
protected:
    // Members are destroyed in reverse order, so the capture outlives the directory; stores are
    // locals of the test bodies and have closed before either goes.
    kyrtest::CapturedLog log;

    fs::path file() const { return dir.path() / "save.db"; }

    kyrtest::TempDir dir{"kyrron-save"};
};

template <typename T> struct Samples;
template <> struct Samples<int> {
    static std::vector<int> values() { return {0, -1, 42, INT_MIN, INT_MAX}; }
    // Not among the values, so a load that wrongly falls back to it cannot pass for a stored 0 or
    // 42.
    static int fallback() { return 1; }
};
template <> struct Samples<float> {
    static std::vector<float> values() {
        return {0.0f,
                -0.0f,
                0.1f,
                -3.5e-38f,
                std::numeric_limits<float>::max(),
                std::numeric_limits<float>::infinity(),
                std::numeric_limits<float>::quiet_NaN()};
    }
    static float fallback() { return 1.0f; }
};
template <> struct Samples<bool> {
    static std::vector<bool> values() { return {true, false}; }
    static bool fallback() { return true; }
};
template <> struct Samples<std::string> {
    // The explicit length 10 keeps the NUL and the six characters after it, which a plain literal
    // would lose.
    static std::vector<std::string> values() {
        return {
            "", "plain", "line\nbreak", std::string("nul\0inside", 10), "ünïcödé ✓", std::string(10000, 'x')};
    }
    static std::string fallback() { return "fallback"; }
};

// Bit-exact, so that -0.0 and NaN count as themselves.
template <typename T> void expectSame(const T& expected, const T& actual) {
    // -0.0f equals 0.0f under ==, so the sign is compared on its own. NaN equals nothing, itself
    // included, so that case returns before the final comparison, which would fail on it.
    if constexpr (std::is_same_v<T, float>) {
        EXPECT_EQ(std::signbit(expected), std::signbit(actual));
        if (std::isnan(expected)) {
            EXPECT_TRUE(std::isnan(actual));
            return;
        }
    }
    EXPECT_EQ(expected, actual);
}

template <typename T> class SaveStoreTypedTest : public SaveStoreTest {};
using SaveTypes = ::testing::Types<int, float, bool, std::string>;
TYPED_TEST_SUITE(SaveStoreTypedTest, SaveTypes);

TYPED_TEST(SaveStoreTypedTest, SavedValuesReadBackExactlyBeforeAndAfterReopening) {
    const auto values = Samples<TypeParam>::values();
    {
        plat::SaveStore store(this->dir.path());
        for (std::size_t i = 0; i < values.size(); ++i) {
            ASSERT_TRUE(store.save("key" + std::to_string(i), TypeParam(values[i])));
            expectSame<TypeParam>(values[i],
                                  store.load("key" + std::to_string(i), Samples<TypeParam>::fallback()));
        }
    }
    plat::SaveStore reopened(this->dir.path());
    for (std::size_t i = 0; i < values.size(); ++i) {
        SCOPED_TRACE(i);
        expectSame<TypeParam>(values[i],
                              reopened.load("key" + std::to_string(i), Samples<TypeParam>::fallback()));
    }
    EXPECT_EQ(Samples<TypeParam>::fallback(), reopened.load("never saved", Samples<TypeParam>::fallback()));
    EXPECT_THAT(plat::DebugLog::instance().capturedLines(), SizeIs(0));
}

TEST_F(SaveStoreTest, LaterSaveReplacesEarlierOne) {
    plat::SaveStore store(dir.path());
    store.save("UnlockLevel", 3);
    store.save("UnlockLevel", 4);
    EXPECT_EQ(4, store.load("UnlockLevel", 1));
}

// Every pairing of saved type and loaded type: a value is only ever read back as what it was saved as.
TEST_F(SaveStoreTest, LoadingAsAnotherTypeGivesTheDefaultAndKeepsTheValue) {
    plat::SaveStore store(dir.path());
    // The stored 5, 0.0f, true and "5" could be converted to the numbers 5, 0 and 1, so the
    // defaults -7 and 2.5f below come back only if no conversion is tried.
    store.save("int", 5);
    store.save("float", 0.0f);
    store.save("bool", true);
    store.save("string", std::string("5"));

    for (const std::string key : {"float", "bool", "string"}) {
        EXPECT_EQ(-7, store.load(key, -7)) << key;
    }
    for (const std::string key : {"int", "bool", "string"}) {
        EXPECT_EQ(2.5f, store.load(key, 2.5f)) << key;
    }
    for (const std::string key : {"int", "float", "string"}) {
        EXPECT_FALSE(store.load(key, false)) << key;
    }
    for (const std::string key : {"int", "float", "bool"}) {
        EXPECT_EQ("d", store.load<std::string>(key, "d")) << key;
    }
    EXPECT_EQ(5, store.load("int", 0));

    // A key holds one type at a time: the text takes the integer's place, so the integer load
    // falls back to its default.
    store.save("int", std::string("now text"));
    EXPECT_EQ(0, store.load("int", 0));
    EXPECT_EQ("now text", store.load<std::string>("int", ""));
}

TEST_F(SaveStoreTest, KeysAreStoredLiterallyAndCompareExactly) {
    const std::vector<std::string> keys = {"",
                                           "it's",
                                           "\"quoted\"",
                                           "'); DROP TABLE entries; --",
                                           "x' OR '1'='1",
                                           "%_*",
                                           "Level",
                                           "level",
                                           "LEVEL",
                                           "a\nb",
                                           std::string("nul\0key", 7),
                                           std::string("nul\0kez", 7)};
    {
        plat::SaveStore store(dir.path());
        for (std::size_t i = 0; i < keys.size(); ++i) {
            // The whole list is saved before the first key is read, and each value is the index
            // plus 100, so two keys taken for the same one show up: if case were ignored, "Level"
            // (106) would read back as the 108 of "LEVEL"; if keys ended at the NUL, #10 would
            // give 111 instead of 110.
            ASSERT_TRUE(store.save(keys[i], static_cast<int>(i) + 100));
        }
    }
    plat::SaveStore reopened(dir.path());
    for (std::size_t i = 0; i < keys.size(); ++i) {
        EXPECT_EQ(static_cast<int>(i) + 100, reopened.load(keys[i], -1)) << "key #" << i;
    }
    EXPECT_EQ(-1, reopened.load("x", -1));
}

TEST_F(SaveStoreTest, WriteCountCountsSavesOfThisStoreOnly) {
    {
        plat::SaveStore store(dir.path());
        EXPECT_EQ(0u, store.writeCount());
        store.load("UnlockLevel", 1);
        store.load<std::string>("name", "");
        EXPECT_EQ(0u, store.writeCount());
        store.save("UnlockLevel", 2);
        store.save("UnlockLevel", 2);
        store.save("flag", false);
        // Two saves of the same value count as two, and the loads add nothing: 2 + 1 = 3.
        EXPECT_EQ(3u, store.writeCount());
    }
    EXPECT_EQ(0u, plat::SaveStore(dir.path()).writeCount());
}

// The child process dies straight after save() returns, without running any destructor: what save()
// reported as done must already be in the file.
TEST_F(SaveStoreTest, SaveIsOnDiskWhenItReturns) {
    // No store is open at this point, so the child inherits no SQLite connection; one must not be
    // carried across fork().
    const pid_t child = fork();
    ASSERT_NE(-1, child);
    if (child == 0) {
        plat::SaveStore store(dir.path());
        const bool saved = store.save("ChooseLevel", 12) && store.save<std::string>("name", "kept");
        // _exit also skips the child's copy of the fixture, which must not clean up the directory
        // that the parent still needs. The status carries the result, as an assertion failing in
        // the child would not reach the parent.
        _exit(saved ? 0 : 1);
    }
    int status = 0;
    ASSERT_EQ(child, waitpid(child, &status, 0));
    ASSERT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0);

    plat::SaveStore store(dir.path());
    EXPECT_EQ(12, store.load("ChooseLevel", 1));
    EXPECT_EQ("kept", store.load<std::string>("name", ""));
}

TEST_F(SaveStoreTest, MissingDataDirectoryIsCreated) {
    const auto nested = dir.path() / "does" / "not" / "exist";
    {
        plat::SaveStore store(nested);
        EXPECT_TRUE(store.save("UnlockLevel", 9));
    }
    EXPECT_TRUE(fs::is_regular_file(nested / "save.db"));
    EXPECT_EQ(9, plat::SaveStore(nested).load("UnlockLevel", 1));
}

TEST_F(SaveStoreTest, StoreThatCannotHaveAFileLogsOnceAndKeepsItsValuesInMemory) {
    const auto notADirectory = dir.path() / "occupied";
    // With a regular file at this path no save.db can be created below it, whatever rights the
    // test runs with.
    writeBytes(notADirectory, "a plain file where the data directory should be");

    plat::SaveStore store(notADirectory);
    EXPECT_EQ(1, store.load("UnlockLevel", 1));
    EXPECT_FALSE(store.save("UnlockLevel", 5));
    EXPECT_FALSE(store.save("ChooseLevel", 4));
    EXPECT_EQ(5, store.load("UnlockLevel", 1));
    EXPECT_EQ(0.0f, store.load("UnlockLevel", 0.0f)) << "kept under the type it was saved as";
    const auto lines = plat::DebugLog::instance().capturedLines();
    ASSERT_THAT(lines, SizeIs(1));
    EXPECT_THAT(lines[0], HasSubstr((notADirectory / "save.db").string()));
    EXPECT_EQ("a plain file where the data directory should be", readBytes(notADirectory));
}

// Moved-aside files are never overwritten, also when two turn up within the same second.
TEST_F(SaveStoreTest, SecondBreakageKeepsTheFirstMovedAsideFile) {
    // The temporary store closes at the end of the statement, before the file is touched. Its
    // commits may still be in the log then, so foldLog has to come before overwrite, or SQLite
    // could read good pages from the log in place of the broken bytes.
    plat::SaveStore{dir.path()}.save("UnlockLevel", 3);
    kyrtest::foldLog(file());
    overwrite(file(), "broken once");
    plat::SaveStore{dir.path()}.save("UnlockLevel", 4);
    kyrtest::foldLog(file());
    overwrite(file(), "broken twice");

    plat::SaveStore store(dir.path());
    EXPECT_TRUE(store.save("UnlockLevel", 5));
    const auto aside = filesStartingWith(dir.path(), "save.db.corrupt-");
    // Indexing by age relies on the later name sorting after the earlier one, also within the same
    // second.
    ASSERT_THAT(aside, SizeIs(2));
    EXPECT_EQ("broken once", readBytes(aside[0]));
    EXPECT_EQ("broken twice", readBytes(aside[1]));
}

// A file that another connection holds locked is healthy: it must stay where it is.
TEST_F(SaveStoreTest, LockedFileIsLeftInPlace) {
    plat::SaveStore{dir.path()}.save("UnlockLevel", 6);
    // A write-ahead log lets readers in beside BEGIN EXCLUSIVE, so the exclusive locking mode is
    // needed as well to shut the second connection out completely.
    plat::SqliteDatabase holder(file(), "PRAGMA locking_mode=EXCLUSIVE; BEGIN EXCLUSIVE");
    plat::DebugLog::instance().clearCaptured();
    {
        plat::SaveStore blocked(dir.path());
        EXPECT_EQ(1, blocked.load("UnlockLevel", 1));
        EXPECT_FALSE(blocked.save("UnlockLevel", 9));
    }
    // The blocked store has already closed by now, so the checks that follow cover its closing
    // too.
    holder.execute("COMMIT");
    EXPECT_THAT(plat::DebugLog::instance().capturedLines(), SizeIs(1));
    EXPECT_THAT(filesStartingWith(dir.path(), "save.db.corrupt-"), SizeIs(0));
}

// Each way of breaking a file that holds "UnlockLevel" = 7.
struct Damage {
    const char* name;
    void (*apply)(const fs::path& file);
};

// GoogleTest finds this overload by argument type; without it a failure would show the raw bytes
// of the struct.
void PrintTo(const Damage& damage, std::ostream* out) {
    *out << damage.name;
}

// The first leaves nothing of a database. The second keeps the header, which takes the first 100
// bytes, and spoils 512 bytes from offset 4096, where page two starts at SQLite's default page
// size. The third cuts the file in half, so the header counts more pages than are left.
const Damage damages[] = {
    {"NotADatabase", [](const fs::path& file) { overwrite(file, "this is no database"); }},
    {"OverwrittenPage", [](const fs::path& file) { writeBytes(file, std::string(512, '\xff'), 4096); }},
    {"Truncated", [](const fs::path& file) { fs::resize_file(file, fs::file_size(file) / 2); }},
};

class SaveStoreDamageTest : public SaveStoreTest, public ::testing::WithParamInterface<Damage> {
protected:
    // Enough rows that the file spans several pages, so damage inside it is not just damage to the header.
    void writeHealthyFile() {
        {
            plat::SaveStore store(dir.path());
            store.save("UnlockLevel", 7);
            // 300 values of 40 bytes make 12000 bytes before keys and overhead, so more than two
            // pages of 4096.
            for (int i = 0; i < 300; ++i) {
                store.save("filler" + std::to_string(i), std::string(40, 'f'));
            }
        }
        // Without this the rows could still be in the log, and damage done to save.db would miss
        // them.
        kyrtest::foldLog(file());
    }
};

TEST_P(SaveStoreDamageTest, BrokenFileIsMovedAsideWithOneLogLineAndStoreStartsEmpty) {
    writeHealthyFile();
    GetParam().apply(file());
    writeBytes(dir.path() / "save.db-wal", "stale log");
    writeBytes(dir.path() / "save.db-shm", "stale index");
    const auto brokenBytes = readBytes(file());
    plat::DebugLog::instance().clearCaptured();

    plat::SaveStore store(dir.path());

    EXPECT_EQ(1, store.load("UnlockLevel", 1));
    const auto aside = filesStartingWith(dir.path(), "save.db.corrupt-");
    // Sorted, the bare name comes first as the prefix of the other two, then -shm, then -wal,
    // which fixes the indexes used below.
    ASSERT_THAT(aside, SizeIs(3));
    EXPECT_TRUE(brokenBytes == readBytes(aside[0]));
    // SQLite may rebuild the shared-memory index while looking at the file; only its name is kept.
    EXPECT_EQ(aside[0].string() + "-shm", aside[1].string());
    EXPECT_EQ(aside[0].string() + "-wal", aside[2].string());
    EXPECT_EQ("stale log", readBytes(aside[2]));
    const auto lines = plat::DebugLog::instance().capturedLines();
    ASSERT_THAT(lines, SizeIs(1));
    EXPECT_THAT(lines[0], HasSubstr(file().string()));
    EXPECT_THAT(lines[0], HasSubstr(aside[0].filename().string()));
    EXPECT_THAT(lines[0], Not(HasSubstr("\n")));

    EXPECT_TRUE(store.save("UnlockLevel", 8));
    EXPECT_EQ(8, plat::SaveStore(dir.path()).load("UnlockLevel", 1));
}

// The lambda makes the test names readable, Truncated in place of the index 2.
INSTANTIATE_TEST_SUITE_P(Damages, SaveStoreDamageTest, ::testing::ValuesIn(damages),
                         [](const auto& info) { return std::string(info.param.name); });

} // namespace

// --- a file that cannot be written is not a broken file ---

// Ways of making a healthy save.db (holding "UnlockLevel" = 7) unwritable at start-up, each undone
// later, as space comes back on a full disk.
struct Obstacle {
    const char* name;
    void (*raise)(const fs::path& file, kyrtest::FaultyDisk& disk);
    void (*remove)(const fs::path& file, kyrtest::FaultyDisk& disk);
};

void PrintTo(const Obstacle& obstacle, std::ostream* out) {
    *out << obstacle.name;
}

const Obstacle obstacles[] = {
    {"FullDisk", [](const fs::path&, kyrtest::FaultyDisk& disk) { disk.fill(); },
     [](const fs::path&, kyrtest::FaultyDisk& disk) { disk.clear(); }},
    {"EveryWriteFailing",
     [](const fs::path&, kyrtest::FaultyDisk& disk) {
         disk.plan({kyrtest::FaultyDisk::Operation::Write, kyrtest::FaultyDisk::Failure::IoError, 1, 0});
     },
     [](const fs::path&, kyrtest::FaultyDisk& disk) { disk.clear(); }},
};

class SaveStoreObstacleTest : public SaveStoreTest, public ::testing::WithParamInterface<Obstacle> {
protected:
    kyrtest::FaultyDisk disk;
};

TEST_P(SaveStoreObstacleTest, ProgressIsKeptReadAndWrittenOnceTheFileTakesWritesAgain) {
    plat::SaveStore{dir.path()}.save("UnlockLevel", 7);
    GetParam().raise(file(), disk);
    plat::DebugLog::instance().clearCaptured();
    {
        plat::SaveStore store(dir.path());
        EXPECT_EQ(7, store.load("UnlockLevel", 1));
        EXPECT_FALSE(store.save("UnlockLevel", 8));
        EXPECT_FALSE(store.save("ChooseLevel", 8));
        EXPECT_EQ(8, store.load("UnlockLevel", 1)) << "the run goes on with what the player did";
        const auto lines = plat::DebugLog::instance().capturedLines();
        ASSERT_THAT(lines, SizeIs(1));
        EXPECT_THAT(lines[0], HasSubstr(file().string()));
        EXPECT_THAT(lines[0], HasSubstr("cannot be saved"));

        GetParam().remove(file(), disk);
        // Sound itself is new; the 8s kept for the two earlier keys have to go out with it, which
        // the reopened store checks after the block.
        EXPECT_TRUE(store.save("Sound", 0)) << "the next save point writes everything kept in memory";
        // Nothing was cleared since the first line, so the recovery adds exactly one more.
        EXPECT_THAT(plat::DebugLog::instance().capturedLines(), SizeIs(2));
    }
    EXPECT_THAT(filesStartingWith(dir.path(), "save.db.corrupt-"), SizeIs(0));
    plat::SaveStore reopened(dir.path());
    EXPECT_EQ(8, reopened.load("UnlockLevel", 1));
    EXPECT_EQ(8, reopened.load("ChooseLevel", 1));
    EXPECT_EQ(0, reopened.load("Sound", 1));
}

INSTANTIATE_TEST_SUITE_P(Obstacles, SaveStoreObstacleTest, ::testing::ValuesIn(obstacles),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(SaveStoreTest, DiskFillingUpDuringARunLogsOnceAndLosesNothing) {
    kyrtest::FaultyDisk disk;
    {
        plat::SaveStore store(dir.path());
        ASSERT_TRUE(store.save("UnlockLevel", 2));
        disk.fill();
        // Four refused saves of one key: the last value, 6, is the one to keep, and levels 3 to 5
        // need not reach the file.
        for (int level = 3; level <= 6; ++level) {
            EXPECT_FALSE(store.save("UnlockLevel", level));
        }
        EXPECT_EQ(6, store.load("UnlockLevel", 1));
        EXPECT_THAT(plat::DebugLog::instance().capturedLines(), SizeIs(1));
        disk.clear();
        EXPECT_TRUE(store.save("ChooseLevel", 6));
    }
    plat::SaveStore reopened(dir.path());
    EXPECT_EQ(6, reopened.load("UnlockLevel", 1));
    EXPECT_EQ(6, reopened.load("ChooseLevel", 1));
}

// A save.db holding "UnlockLevel" = 7 that the store could not read: the run goes on from the defaults, and
// what it saves would replace the progress, so nothing is written over the file in that run.
struct ReadFailure {
    const char* name;
    // Before the store opens the file, or on a read once it has.
    bool atOpen;
    kyrtest::FaultyDisk::Plan plan;
};

void PrintTo(const ReadFailure& failure, std::ostream* out) {
    *out << failure.name;
}

// In the first case the store does not get to see the 7; in the second it has read the 7 once and
// then loses access to it.
const ReadFailure readFailures[] = {
    {"EveryOpenRefused",
     true,
     {kyrtest::FaultyDisk::Operation::Open, kyrtest::FaultyDisk::Failure::NoAccess, 1, 0}},
    {"ReadFailingInTheRun",
     false,
     {kyrtest::FaultyDisk::Operation::Read, kyrtest::FaultyDisk::Failure::IoError, 1, 0}},
};

class SaveStoreReadFailureTest : public SaveStoreTest, public ::testing::WithParamInterface<ReadFailure> {
protected:
    kyrtest::FaultyDisk disk;
};

TEST_P(SaveStoreReadFailureTest, WhatCouldNotBeReadIsNotWrittenOverInThatRun) {
    plat::SaveStore{dir.path()}.save("UnlockLevel", 7);
    plat::DebugLog::instance().clearCaptured();
    if (GetParam().atOpen) {
        disk.plan(GetParam().plan);
    }
    {
        plat::SaveStore store(dir.path());
        if (!GetParam().atOpen) {
            ASSERT_EQ(7, store.load("UnlockLevel", 1));
            // Another connection's commit sends the store back to the file for its next read.
            ASSERT_TRUE(plat::SaveStore(dir.path()).save("Sound", 0));
            // Set after the other connection has done its work, or its own reads could fail too.
            disk.plan(GetParam().plan);
        }
        // The default, even where 7 was read a moment ago: the earlier answer is not kept to stand
        // in for the file.
        EXPECT_EQ(1, store.load("UnlockLevel", 1));
        EXPECT_FALSE(store.save("UnlockLevel", 2));
        disk.clear();
        // Clearing the fault does not bring saving back. The run has gone on from the default 1,
        // so its 2 written now would replace the stored 7.
        EXPECT_FALSE(store.save("ChooseLevel", 2))
            << "the file can be had again, but the run went on without it";
        EXPECT_FALSE(store.isSaving());
        EXPECT_EQ(2, store.load("UnlockLevel", 1)) << "the run goes on with what the player did";
        const auto lines = plat::DebugLog::instance().capturedLines();
        ASSERT_THAT(lines, SizeIs(1));
        EXPECT_THAT(lines[0], HasSubstr(file().string()));
        EXPECT_THAT(lines[0], HasSubstr("not written over"));
    }
    EXPECT_EQ(7, plat::SaveStore(dir.path()).load("UnlockLevel", 1));
    // The dot at the end matches names beginning with save.db.corrupt- but not save.db-wal and
    // save.db-shm, which may be there.
    EXPECT_THAT(filesStartingWith(dir.path(), "save.db."), SizeIs(0));
}

INSTANTIATE_TEST_SUITE_P(ReadFailures, SaveStoreReadFailureTest, ::testing::ValuesIn(readFailures),
                         [](const auto& info) { return std::string(info.param.name); });

// A store closes without folding its log into the file, so the exit waits for no sync: every commit is
// in the log already, the next open reads it back, and the log stays short however many commits a
// player makes.
TEST_F(SaveStoreTest, TheLogLeftAtCloseIsReadBackAndStaysShort) {
    {
        plat::SaveStore store(dir.path());
        for (int level = 1; level <= 300; ++level) {
            ASSERT_TRUE(store.save("UnlockLevel", level));
        }
    }
    const fs::path wal = dir.path() / "save.db-wal";
    ASSERT_TRUE(fs::exists(wal));
    EXPECT_GT(fs::file_size(wal), 0u);
    // 600 KiB are 614400 bytes. Without folding, 300 commits of at least one 4096-byte page with
    // its 24-byte frame header would take 300 * 4120 = 1236000 bytes.
    EXPECT_LT(fs::file_size(wal), 600u * 1024u) << "folded into the file as it grows";
    EXPECT_EQ(300, plat::SaveStore(dir.path()).load("UnlockLevel", 1));
}
