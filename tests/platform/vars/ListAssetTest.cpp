/*
 * Writes a JSON list into a temporary directory, loads it through an asset store and checks either
 * the items or the exact error text. Each parameter supplies the file's text and the expected
 * message, and an empty message selects the success path.
 */
#include "tests/support/TempDir.h"

#include "platform/engine/AssetStore.h"
#include "platform/vars/ListAsset.h"

#include <gtest/gtest.h>

#include <fstream>

namespace {

struct ListFile {
    const char* name;
    const char* text;
    const char* message; // empty when the file is sound
};

class IntListFile : public ::testing::TestWithParam<ListFile> {};

TEST_P(IntListFile, ItemsAreCheckedLikeFields) {
    kyrtest::TempDir dir;
    // The stream is a temporary, closed and flushed at the end of this statement, before the store
    // reads the file.
    std::ofstream(dir.path() / "list.json") << GetParam().text;
    plat::AssetStore store(dir.path());
    const std::string message = GetParam().message;
    if (message.empty()) {
        // The expected items are fixed here, so another sound row would have to hold 3 and -1 too.
        EXPECT_EQ(store.load<plat::ListAsset<int>>("list").items, (std::vector<int>{3, -1}));
        return;
    }
    try {
        store.load<plat::ListAsset<int>>("list");
        FAIL() << "expected a content error";
    } catch (const plat::ContentError& e) {
        // The message starts with the file's full path; the table holds only what follows it.
        EXPECT_EQ(std::string(e.what()), (dir.path() / "list.json").string() + message);
    }
}

// Indexes in the messages count from 0, so 2.5 in [3, 2.5] is items[1]. 9999999999 is whole but
// does not fit a 32-bit int, whose largest value is 2147483647.
INSTANTIATE_TEST_SUITE_P(Vars, IntListFile,
                         ::testing::Values(ListFile{"Sound", R"({"items": [3, -1]})", ""},
                                           ListFile{"NoItems", R"({})", ": entry 'items': is missing"},
                                           ListFile{"Fraction", R"({"items": [3, 2.5]})",
                                                    ": entry 'items[1]': expected a whole number"},
                                           ListFile{"Text", R"({"items": ["3"]})",
                                                    ": entry 'items[0]': expected a whole number"},
                                           ListFile{"TooLarge", R"({"items": [1, 2, 9999999999]})",
                                                    ": entry 'items[2]': is out of range"}),
                         [](const auto& info) { return std::string(info.param.name); });

} // namespace
