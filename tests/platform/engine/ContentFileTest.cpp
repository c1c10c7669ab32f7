/*
 * Checks how content files are read and how their JSON is vetted. One table puts an unsuitable
 * occupant on disk under a fixed name and expects readJson to refuse it, while another hands text
 * straight to parseJson and expects either acceptance or a particular complaint. Refusals arrive
 * as ContentError, with the file's name, a colon and then the reason. The plain test between them
 * covers the size cap of a raw read.
 */
#include "platform/engine/ContentFile.h"
#include "tests/support/TempDir.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <fstream>
#include <sys/stat.h>

namespace {

namespace fs = std::filesystem;
using ::testing::HasSubstr;
using ::testing::StartsWith;

// Something other than a small regular file under the name "content.json".
struct Occupant {
    const char* name;
    void (*make)(const fs::path& file);
    // The reason that follows the file's path and ": " in the error. It is compared in full, so a
    // change of wording has to be made here too.
    const char* says;
};

// GoogleTest finds this by argument-dependent lookup and prints the name in a failure instead of
// the raw bytes of the struct.
void PrintTo(const Occupant& occupant, std::ostream* out) {
    *out << occupant.name;
}

// The names become part of the test names, so they must be unique and free of spaces and
// punctuation.
const Occupant occupants[] = {
    {"Directory", [](const fs::path& file) { fs::create_directory(file); }, "is a directory, not a file"},
    // Opening a pipe for reading waits for a writer; the reader must not.
    {"Pipe", [](const fs::path& file) { ASSERT_EQ(::mkfifo(file.c_str(), 0600), 0); },
     "is a pipe, not a file"},
    // Reading it would never end.
    {"Device", [](const fs::path& file) { fs::create_symlink("/dev/zero", file); },
     "is a device, not a file"},
    {"TooLarge",
     [](const fs::path& file) {
         // The temporary stream is closed at the end of this statement, so its two bytes are on
         // disk before the file is resized.
         std::ofstream(file) << "{}";
         // Growing the file fills it with zeros up to 8388609 bytes, one more than is allowed,
         // without writing them out here.
         fs::resize_file(file, plat::ContentFile::kJsonBytes + 1);
     },
     "is larger than the 8388608 bytes a file of its kind may have"},
    {"Missing", [](const fs::path&) {}, "cannot be opened (No such file or directory)"},
};

class ContentFileOccupant : public ::testing::TestWithParam<Occupant> {
protected:
    kyrtest::TempDir dir{"kyrron-content-file"};
};

TEST_P(ContentFileOccupant, IsRefusedWithoutWaitingAndTheErrorNamesTheFile) {
    const fs::path file = dir.path() / "content.json";
    GetParam().make(file);
    try {
        plat::ContentFile::readJson(file);
        FAIL() << "read it";
    } catch (const plat::ContentError& error) {
        EXPECT_EQ(std::string(error.what()), file.string() + ": " + GetParam().says);
    }
}

INSTANTIATE_TEST_SUITE_P(Files, ContentFileOccupant, ::testing::ValuesIn(occupants),
                         [](const auto& info) { return std::string(info.param.name); });

TEST(ContentFile, ReadsAWholeFileUpToItsCap) {
    kyrtest::TempDir dir{"kyrron-content-file"};
    const fs::path file = dir.path() / "bytes.bin";
    // The explicit length of 10 keeps the NUL and what follows it. Without it the string would end
    // at "nul", and the test would not show that a zero byte passes through the read.
    const std::string bytes = std::string("nul\0inside", 10) + std::string(200000, 'x');
    std::ofstream(file, std::ios::binary) << bytes;
    // The cap is inclusive: 200010 bytes pass with a cap of 200010 and are refused with 200009.
    EXPECT_EQ(plat::ContentFile::read(file, bytes.size()), bytes);
    EXPECT_THROW(plat::ContentFile::read(file, bytes.size() - 1), plat::ContentError);
}

struct Text {
    const char* name;
    std::string json;
    // Empty: the text is accepted.
    std::string says;
};

void PrintTo(const Text& text, std::ostream* out) {
    *out << text.name;
}

// Builds lists inside lists: a depth of 2 gives "[[]]".
std::string nested(int depth) {
    return std::string(static_cast<std::size_t>(depth), '[') +
           std::string(static_cast<std::size_t>(depth), ']');
}

class ContentFileJson : public ::testing::TestWithParam<Text> {};

TEST_P(ContentFileJson, IsCheckedBeforeAnyValueIsBuilt) {
    if (GetParam().says.empty()) {
        EXPECT_NO_THROW(plat::ContentFile::parseJson(GetParam().json, "f.json"));
        return;
    }
    try {
        plat::ContentFile::parseJson(GetParam().json, "f.json");
        FAIL() << "accepted";
    } catch (const plat::ContentError& error) {
        EXPECT_THAT(error.what(), StartsWith("f.json: "));
        // A substring is enough here, since some rows give just the start of the reason.
        EXPECT_THAT(error.what(), HasSubstr(GetParam().says));
    }
}

// The depth rows sit on both sides of the limit, and the very deep one would exhaust the stack of
// a parser that recursed before checking. "EntryAfterAList" shows that the path drops the list's
// indices once the list is closed. The accepted numbers are the largest finite double, a value
// near the smallest one, and 2^64, which no 64-bit integer holds but a double does.
INSTANTIATE_TEST_SUITE_P(
    Texts, ContentFileJson,
    ::testing::Values(
        Text{"AsDeepAsAllowed", nested(plat::ContentFile::kJsonDepth), ""},
        Text{"OneLevelTooDeep", nested(plat::ContentFile::kJsonDepth + 1), "nested more than 64 levels deep"},
        Text{"HundredThousandDeep", nested(100000), "nested more than 64 levels deep"},
        Text{"NumberBeyondADouble", R"({"a": {"b": [1, 2, 1e400]}})",
             "entry 'a.b[2]': the number 1e400 is beyond the range of a number"},
        Text{"NumberBeyondADoubleAtTheTop", "-1e400", "the number -1e400 is beyond the range of a number"},
        Text{"EntryAfterAList", R"({"a": [[], {}], "b": 1e999})", "entry 'b': the number 1e999"},
        Text{"NotJson", "{\"a\": ", "not valid JSON"}, Text{"TrailingText", "{} x", "not valid JSON"},
        Text{"HugeButFiniteNumbers", R"([1.7976931348623157e308, -4.9e-324, 18446744073709551616])", ""}),
    [](const auto& info) { return std::string(info.param.name); });

} // namespace
