// The pictures in docs/screenshots are golden: each session script there is played headless (the
// software renderer, fixed frame step) and every picture it takes must come out byte for byte
// as committed. After a change of the look, regenerate them and look at every one before
// committing:
//     KYRRON_UPDATE_SCREENSHOTS=1 ctest --preset debug -R Screenshots
#include "tests/app/SessionRun.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <sstream>
#include <tuple>

namespace {

namespace fs = std::filesystem;

const fs::path kShots = fs::path(KYRRON_SOURCE_CONTENT_DIR).parent_path() / "docs" / "screenshots";

struct Screens {
    const char* name;
    std::vector<std::string> arguments;
};

const Screens kScreens[] = {
    {"splash", {}},
    {"level1", {}},
    {"level-select", {"--level", "6"}},
    {"settings", {}},
    {"no-internet", {}},
    {"editor", {"--edit", "12"}},
    {"gallery", {"--level", "24"}},
    {"reveal", {"--level", "92"}},
};

// Every script is played at the design size and at the default window's; the pictures of the
// smaller one are kept in a folder of their own.
struct Size {
    const char* windowSize;
    const char* folder;
};

const Size kSizes[] = {{"720x1280", ""}, {"450x800", "450x800"}};

// The file names of the script's screenshot commands.
std::vector<std::string> picturesOf(const std::string& script) {
    std::vector<std::string> pictures;
    for (const std::string& line : kyrtest::textLines(script)) {
        std::istringstream words(line);
        std::string command, file;
        if (words >> command >> file && command == "screenshot") {
            pictures.push_back(file);
        }
    }
    return pictures;
}

bool updating() {
    const char* flag = std::getenv("KYRRON_UPDATE_SCREENSHOTS");
    return flag != nullptr && std::string(flag) == "1";
}

class Screenshots : public ::testing::TestWithParam<std::tuple<Screens, Size>> {};

TEST_P(Screenshots, ComeOutAsCommitted) {
    const auto& [screens, size] = GetParam();
    const std::string script = kyrtest::readFile(kShots / (std::string(screens.name) + ".txt"));
    const std::vector<std::string> pictures = picturesOf(script);
    ASSERT_FALSE(pictures.empty()) << screens.name << ".txt takes no screenshot";

    kyrtest::Session session;
    std::vector<std::string> arguments = screens.arguments;
    arguments.insert(arguments.end(), {"--window-size", size.windowSize});
    session.run(script, arguments);
    ASSERT_EQ(session.result.status, 0) << session.result.output;
    const fs::path golden = kShots / size.folder;
    for (const std::string& picture : pictures) {
        const fs::path made = session.dir.path() / picture;
        if (updating()) {
            fs::create_directories(golden);
            fs::copy_file(made, golden / picture, fs::copy_options::overwrite_existing);
            continue;
        }
        ASSERT_TRUE(fs::exists(golden / picture)) << (golden / picture) << " is not committed yet";
        EXPECT_TRUE(kyrtest::readFile(made) == kyrtest::readFile(golden / picture))
            << picture << " differs from " << (golden / picture)
            << " (KYRRON_UPDATE_SCREENSHOTS=1 rewrites them; look at every one before committing)";
    }
}

// The art is rendered by the build, not kept with the content: a content folder elsewhere still
// gets it, and the picture is the one of the built-in content.
TEST(RenderedArt, IsFoundWhateverContentFolderARunUses) {
    kyrtest::Session session;
    const fs::path content = session.dir.path() / "content";
    fs::copy(KYRRON_SOURCE_CONTENT_DIR, content, fs::copy_options::recursive);
    const std::string script = "frames 30\nscreenshot built-in.png\n";
    session.run(script);
    ASSERT_EQ(session.result.status, 0) << session.result.output;
    fs::rename(session.dir.path() / "built-in.png", session.dir.path() / "elsewhere.png");
    session.run(script, {"--content", content.string()});
    ASSERT_EQ(session.result.status, 0) << session.result.output;
    EXPECT_EQ(session.log().find("Cannot load texture"), std::string::npos) << session.log();
    EXPECT_TRUE(kyrtest::readFile(session.dir.path() / "built-in.png") ==
                kyrtest::readFile(session.dir.path() / "elsewhere.png"));
}

INSTANTIATE_TEST_SUITE_P(Golden, Screenshots,
                         ::testing::Combine(::testing::ValuesIn(kScreens), ::testing::ValuesIn(kSizes)),
                         [](const auto& info) {
                             std::string name = std::string(std::get<0>(info.param).name) + "_" +
                                                std::get<1>(info.param).windowSize;
                             std::replace(name.begin(), name.end(), '-', '_');
                             return name;
                         });

} // namespace
