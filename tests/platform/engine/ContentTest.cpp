/*
 * Checks asset loading, random ranges and the debug log by their visible results. The asset tests
 * write a small JSON file into a temporary directory, load it by name through an AssetStore and
 * compare the fields, the object's address or the error text. The log tests use the one DebugLog
 * that instance() returns, so the file and frame number they set there are shared state and not
 * local to a test.
 */
#include "tests/support/CapturedLog.h"
#include "tests/support/TempDir.h"

#include "platform/engine/AssetStore.h"
#include "platform/engine/DebugLog.h"
#include "platform/engine/Random.h"

#include <gtest/gtest.h>

#include <cerrno>
#include <sys/stat.h>

#include <fstream>

namespace {

// Holds one sample of each shape the error table needs: a plain number, a string inside a nested
// object and whole numbers inside a list of objects.
struct Speed : plat::DataAsset {
    float value = 0;
    std::vector<int> steps;
    std::string label;
    int readHooks = 0;
    void readFields(const plat::FieldReader& f) override {
        value = f.get<float>("value");
        // The label has a fallback, so the many rows with an empty "meta" get past this line.
        // "meta" itself must still be an object.
        label = f.child("meta").get<std::string>("label", "none");
        for (const auto& step : f.array("steps")) {
            steps.push_back(step.get<int>("n"));
        }
    }
    void onFieldsRead() override { ++readHooks; }
};

// The message is only the part after the file's path, because the temporary directory is known
// only when the test runs.
struct BrokenFile {
    const char* name;
    const char* text;
    const char* message;
};

class BrokenAsset : public ::testing::TestWithParam<BrokenFile> {};

TEST_P(BrokenAsset, ErrorNamesTheFileAndTheField) {
    kyrtest::TempDir dir;
    // The stream is a temporary, so the file is flushed and closed at the end of this statement,
    // before the store opens it.
    std::ofstream(dir.path() / "speed.json") << GetParam().text;
    plat::AssetStore store(dir.path());
    try {
        store.load<Speed>("speed");
        FAIL() << "expected a content error";
    } catch (const plat::ContentError& e) {
        EXPECT_EQ(std::string(e.what()), (dir.path() / "speed.json").string() + GetParam().message);
    }
    EXPECT_EQ(store.find<Speed>("speed"), nullptr) << "a broken asset is not kept";
}

// Each row has a single fault, so the expected entry cannot depend on which field is read first.
// List positions count from 0: the 2.5 in the second step is reported as steps[1].n. 2147483648
// and -2147483649 lie just one outside the range of a 32-bit int. The row's name becomes part of
// the test's name, so it must be unique and free of spaces.
INSTANTIATE_TEST_SUITE_P(
    Engine, BrokenAsset,
    ::testing::Values(
        BrokenFile{"NotAnObject", "[1, 2]", ": expected an object"},
        BrokenFile{"MissingField", R"({"meta": {}, "steps": []})", ": entry 'value': is missing"},
        BrokenFile{"WrongType", R"({"value": "fast", "meta": {}, "steps": []})",
                   ": entry 'value': expected a number"},
        BrokenFile{"NestedEntry", R"({"value": 1, "meta": {}, "steps": [{"n": 1}, {"n": 2.5}]})",
                   ": entry 'steps[1].n': expected a whole number"},
        BrokenFile{"TooLarge", R"({"value": 1, "meta": {}, "steps": [{"n": 2147483648}]})",
                   ": entry 'steps[0].n': is out of range"},
        BrokenFile{"TooSmall", R"({"value": 1, "meta": {}, "steps": [{"n": -2147483649}]})",
                   ": entry 'steps[0].n': is out of range"},
        BrokenFile{"NotAList", R"({"value": 1, "meta": {}, "steps": 3})", ": entry 'steps': expected a list"},
        BrokenFile{"NestedObject", R"({"value": 1, "meta": 2, "steps": []})",
                   ": entry 'meta': expected an object"}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(Assets, LoadedOnceWithTheHookRunAfterTheFields) {
    kyrtest::TempDir dir;
    std::ofstream(dir.path() / "speed.json")
        << R"({"value": 2.5, "meta": {"label": "x"}, "steps": [{"n": 4}]})";
    plat::AssetStore store(dir.path());
    Speed& first = store.load<Speed>("speed");
    // Same address and a hook count still at 1: the second load must hand back the kept object
    // without reading the fields again.
    EXPECT_EQ(&store.load<Speed>("speed"), &first);
    EXPECT_EQ(first.readHooks, 1);
    EXPECT_FLOAT_EQ(first.value, 2.5f);
    EXPECT_EQ(first.steps, std::vector<int>{4});
    EXPECT_EQ(first.assetName(), "speed");

    try {
        store.load<Speed>("absent");
        FAIL();
    } catch (const plat::ContentError& e) {
        EXPECT_NE(std::string(e.what()).find("absent.json: cannot be opened"), std::string::npos);
    }
    // The text ends where a value should start, so this fails in parsing, before any field is
    // read, and must still arrive as a ContentError.
    std::ofstream(dir.path() / "bad.json") << "{\"value\": ";
    EXPECT_THROW(store.load<Speed>("bad"), plat::ContentError);
}

TEST(Assets, NameHeldByAnotherKindIsAnErrorAndKeepsTheFirst) {
    // It reads no fields of its own, so the clash of kinds is what the load has to report.
    struct Other : plat::DataAsset {};
    kyrtest::TempDir dir;
    std::ofstream(dir.path() / "speed.json") << R"({"value": 1, "meta": {}, "steps": []})";
    plat::AssetStore store(dir.path());
    Speed& first = store.load<Speed>("speed");
    try {
        store.load<Other>("speed");
        FAIL() << "expected a content error";
    } catch (const plat::ContentError& e) {
        EXPECT_EQ(std::string(e.what()),
                  (dir.path() / "speed.json").string() + ": already loaded as another kind of asset");
    }
    EXPECT_EQ(store.find<Speed>("speed"), &first);
}

TEST(Random, SameSeedSameSequenceAndRangesHold) {
    plat::Random a(42), b(42);
    for (int i = 0; i < 100; ++i) {
        // The upper end is excluded: results run from -3 to 3. Each generator is drawn once per
        // pass, or the two sequences would fall out of step.
        const int x = a.range(-3, 4);
        EXPECT_EQ(x, b.range(-3, 4));
        EXPECT_GE(x, -3);
        EXPECT_LT(x, 4);
    }
    EXPECT_EQ(a.range(5, 5), 5) << "an empty range gives its start";
}

TEST(DebugLog, WritesLinesToAFileAndCapturesThemWithTheirFrame) {
    kyrtest::CapturedLog log;
    kyrtest::TempDir dir;
    const auto file = dir.path() / "log.txt";
    ASSERT_TRUE(plat::DebugLog::instance().setFile(file));
    plat::DebugLog::instance().setFrame(7);
    plat::logLine("first");
    plat::logLine("second");
    // Closing comes before reading, so that no line is still waiting in a buffer.
    plat::DebugLog::instance().closeFile();
    std::ifstream in(file);
    std::string text((std::istreambuf_iterator<char>(in)), {});
    EXPECT_EQ(text, "first\nsecond\n");
    ASSERT_EQ(plat::DebugLog::instance().captured().size(), 2u);
    EXPECT_EQ(plat::DebugLog::instance().captured()[0].frame, 7u);
    EXPECT_FALSE(plat::DebugLog::instance().setFile(dir.path() / "no" / "such" / "dir.txt"));
}

// Nobody reads the pipe: a blocking open would wait here for ever.
TEST(DebugLog, APipeThatNobodyReadsIsRefusedAtOnce) {
    kyrtest::TempDir dir;
    const auto pipe = dir.path() / "log.txt";
    ASSERT_EQ(::mkfifo(pipe.c_str(), 0600), 0);
    EXPECT_FALSE(plat::DebugLog::instance().setFile(pipe));
    // ENXIO is what POSIX gives for a non-blocking, write-only open of a pipe without a reader, so
    // setFile must leave errno as the open set it.
    EXPECT_EQ(errno, ENXIO);
}

} // namespace
