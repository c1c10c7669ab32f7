/*
 * Holds the two readers of the level catalogue against each other: scanPlain, which takes only one
 * plain form and otherwise returns nothing, and readChecked, which takes any valid form and
 * explains errors. Where the scanner accepts a text, both must give equal entries; where a text is
 * broken, the scanner must refuse it so that read ends in a ContentError with a precise message.
 * The cases cover the shipped catalogue and freshly written JSON, unusual but valid forms, and
 * broken near misses.
 */
#include "game/CatalogueIndex.h"

#include "platform/engine/ContentError.h"
#include "tests/support/CaseName.h"
#include "tests/support/TempDir.h"

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include <fstream>
#include <iterator>

namespace {

using Kyrron::CatalogueEntry;
using Kyrron::CatalogueIndex;

// A file that cannot be opened gives an empty text instead of an error, so a wrong path shows up
// only in the checks that follow.
std::string readText(const std::filesystem::path& file) {
    std::ifstream in(file);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

// Where the scanner takes a text, the checked reading must take it too and find the same entries.
void expectSameEntries(std::string_view text) {
    const auto plain = CatalogueIndex::scanPlain(text);
    // A refusal passes silently here, because falling back is always correct. Tests that need the
    // scanner to accept or refuse a text have to assert that themselves.
    if (plain) {
        EXPECT_EQ(*plain, CatalogueIndex::readChecked(text, "catalogue.json")) << text;
    }
}

// Start-up stays short only while the catalogue is in the form the scanner reads.
TEST(CatalogueIndex, ScansTheShippedCatalogueAndWhatTheToolsWrite) {
    const std::string shipped =
        readText(std::filesystem::path(KYRRON_SOURCE_CONTENT_DIR) / "levels" / "catalogue.json");
    const auto entries = CatalogueIndex::scanPlain(shipped);
    // Has to stop the test, since the result is dereferenced from here on.
    ASSERT_TRUE(entries);
    EXPECT_EQ(*entries, CatalogueIndex::readChecked(shipped, "catalogue.json"));
    EXPECT_EQ(entries->front(), (CatalogueEntry{1, "icons/level_01.png", "level_01"}));

    const nlohmann::json written = {{"levels",
                                     {{{"level", 1}, {"icon", "icons/a.png"}, {"template", "a"}},
                                      {{"level", 2}, {"icon", "icons/b.png"}, {"template", "b"}}}}};
    // An indent of -1 writes everything on one line without spaces, and 2 spreads it over indented
    // lines. The library sorts object keys, so both texts put icon before level, an order the
    // scanner has to accept as well.
    for (const int indent : {-1, 2}) {
        const auto scanned = CatalogueIndex::scanPlain(written.dump(indent));
        ASSERT_TRUE(scanned) << written.dump(indent);
        EXPECT_EQ(*scanned, (std::vector<CatalogueEntry>{{1, "icons/a.png", "a"}, {2, "icons/b.png", "b"}}));
    }
}

// One valid catalogue text with the entries it must yield; the name becomes part of the test's
// name.
struct OtherForm {
    const char* name;
    std::string text;
    std::vector<CatalogueEntry> entries;
};

class CatalogueInAnotherForm : public ::testing::TestWithParam<OtherForm> {};

// Valid catalogues the scanner leaves to the checked reading, and near misses it must not read
// differently.
TEST_P(CatalogueInAnotherForm, IsReadAsTheCheckedReadingReadsIt) {
    const kyrtest::TempDir dir;
    const auto file = dir.path() / "catalogue.json";
    // The stream is a temporary that closes at the end of this statement, so the text is on disk
    // before it is read.
    std::ofstream(file) << GetParam().text;
    EXPECT_EQ(CatalogueIndex::read(file), GetParam().entries);
    expectSameEntries(GetParam().text);
}

// The result shared by the cases that differ only in how the same entry is written.
const std::vector<CatalogueEntry> kOne = {{1, "i/a.png", "a"}};

INSTANTIATE_TEST_SUITE_P(
    Game, CatalogueInAnotherForm,
    ::testing::Values(
        OtherForm{"EscapedSlash", R"({"levels": [{"level": 1, "icon": "i\/a.png", "template": "a"}]})", kOne},
        OtherForm{"EscapedLetter", R"({"levels": [{"level": 1, "icon": "i/a.png", "templat\u0065": "a"}]})",
                  kOne},
        OtherForm{"FieldTheGameIgnores",
                  R"({"levels": [{"level": 1, "icon": "i/a.png", "template": "a", "note": [1, {}]}]})", kOne},
        OtherForm{"TopFieldTheGameIgnores",
                  R"({"version": 2, "levels": [{"level": 1, "icon": "i/a.png", "template": "a"}]})", kOne},
        OtherForm{"NonAscii",
                  "{\"levels\": [{\"level\": 1, \"icon\": \"i/\xc3\xa9.png\", \"template\": \"a\"}]}",
                  {{1, "i/\xc3\xa9.png", "a"}}},
        OtherForm{"FieldTwice",
                  R"({"levels": [{"level": 1, "icon": "x", "icon": "i/a.png", "template": "a"}]})", kOne},
        OtherForm{"LevelsTwice",
                  R"({"levels": [], "levels": [{"level": 1, "icon": "i/a.png", "template": "a"}]})", kOne},
        OtherForm{"ByteOrderMark",
                  "\xef\xbb\xbf{\"levels\": [{\"level\": 1, \"icon\": \"i/a.png\", \"template\": \"a\"}]}",
                  kOne}),
    kyrtest::CaseName());

// Broken texts that begin like the plain form: the scanner must take none of them, so that the
// checked reading names what is wrong.
TEST(CatalogueIndex, LeavesEveryNearMissToTheCheckedReading) {
    const kyrtest::TempDir dir;
    const auto file = dir.path() / "catalogue.json";
    const std::string one = R"({"level": 1, "icon": "i/a.png", "template": "a"})";
    // Inserts the level as raw JSON, without quotes, so a case can pass a malformed number such as
    // 01 or a quoted text.
    const auto withLevel = [](const std::string& level) {
        return R"({"levels": [{"level": )" + level + R"(, "icon": "i/a.png", "template": "a"}]})";
    };
    // Pairs a text with a part of the message it must cause. The numbers probe separate rules: 1.0
    // and 1e0 equal one but are not written as whole numbers, 01 is no JSON at all, 1000000001
    // fits 32 bits and is merely the wrong level, 10000000001 does not fit, and 1e400 exceeds even
    // a double.
    const std::vector<std::pair<std::string, std::string>> nearMisses = {
        {R"({"levels": [)" + one + "]} {}", "catalogue.json: not valid JSON"},
        {R"({"levels": [)" + one + "]", "catalogue.json: not valid JSON"},
        {R"({"levels": [)" + one + ",]}", "catalogue.json: not valid JSON"},
        {R"({"levels": [)" + one + "]}}", "catalogue.json: not valid JSON"},
        {R"({"levels": []})", "catalogue.json: entry 'levels': the catalogue holds no level"},
        {R"({"levels": [{"level": 1, "icon": "", "template": "a"}]})", "entry 'levels[0].icon': is empty"},
        {R"({"levels": [{"level": 1, "icon": "i/a.png"}]})", "entry 'levels[0].template': is missing"},
        {R"({"levels": [{"level": 1, "icon": "i/a.png", "template": null}]})",
         "entry 'levels[0].template': expected a text"},
        {R"({"levels": [{"level": 1, "icon": "i/a.png", "template": "a)", "catalogue.json: not valid JSON"},
        {"{\"levels\": [{\"level\": 1, \"icon\": \"i/a.png\t\", \"template\": \"a\"}]}",
         "catalogue.json: not valid JSON"},
        {withLevel("2"), "entry 'levels[0].level': is 2 but the entry at this place must be level 1"},
        {withLevel("1.0"), "entry 'levels[0].level': expected a whole number"},
        {withLevel("1e0"), "entry 'levels[0].level': expected a whole number"},
        {withLevel("\"1\""), "entry 'levels[0].level': expected a whole number"},
        {withLevel("01"), "catalogue.json: not valid JSON"},
        {withLevel("-1"), "entry 'levels[0].level': is -1 but"},
        {withLevel("1000000001"), "entry 'levels[0].level': is 1000000001 but"},
        {withLevel("10000000001"), "entry 'levels[0].level': is out of range"},
        {withLevel("1e400"), "entry 'levels[0].level': the number 1e400 is beyond the range of a number"},
    };
    for (const auto& [text, mentions] : nearMisses) {
        // Checked apart from read, because a scanner that wrongly accepted the text would hide the
        // message the checked reading should give.
        EXPECT_FALSE(CatalogueIndex::scanPlain(text)) << text;
        // All cases share one file, so the previous text must be cut off before the new one is
        // written.
        std::ofstream(file, std::ios::trunc) << text;
        try {
            CatalogueIndex::read(file);
            // Reached only when read returns normally; the failure is recorded and the remaining
            // texts are still tried.
            ADD_FAILURE() << "accepted " << text;
        } catch (const plat::ContentError& e) {
            EXPECT_NE(std::string(e.what()).find(mentions), std::string::npos) << e.what();
        }
    }
}

} // namespace
