/*
 * Feeds argument lists to app::CommandLine::parse and checks which alternative of the returned
 * variant comes back: AppOptions for a usable list, CommandLineError for a refused one. The
 * refused lists form a table that one parameterised test runs through, so another refusal needs
 * only another row. Accepted lists are checked field by field, with one test for a headless run
 * and one for a window run. The usage text is checked apart from parsing, against a list of flags
 * kept here by hand.
 */
#include "app/CommandLine.h"
#include "platform/engine/Excerpt.h"
#include "tests/support/CaseName.h"

#include <gtest/gtest.h>

namespace {

struct BadArgs {
    std::vector<std::string> args;
    std::string message;
};

// GoogleTest finds this by argument-dependent lookup when it describes a case. Each argument goes
// through Excerpt, so the rows with 100000 characters do not flood the report.
void PrintTo(const BadArgs& c, std::ostream* os) {
    for (const std::string& arg : c.args) {
        *os << plat::Excerpt::of(arg) << ' ';
    }
}

class CommandLineErrors : public ::testing::TestWithParam<BadArgs> {};

TEST_P(CommandLineErrors, NameWhatIsWrong) {
    auto parsed = app::CommandLine::parse(GetParam().args);
    // This has to be an ASSERT: std::get on the next line would throw if the list had been
    // accepted.
    ASSERT_TRUE(std::holds_alternative<app::CommandLineError>(parsed));
    EXPECT_EQ(std::get<app::CommandLineError>(parsed).message, GetParam().message);
}

// Messages are compared whole, so any rewording in the parser must be repeated here. Overlong
// arguments are quoted as 57 characters plus three dots, 60 in all: "--" and 55 letters in one
// row, 57 digits in the other. A flag at the end of the list lacks a value, while "-3" after
// --frames is taken as its value and then refused. "5x" shows that a number with trailing text is
// not cut down to 5, and "0x1280" that a zero width is no size. The last row relies on no locale
// of that name being installed.
INSTANTIATE_TEST_SUITE_P(
    App, CommandLineErrors,
    ::testing::Values(
        BadArgs{{"--bogus"}, "unknown argument \"--bogus\""},
        BadArgs{{"--" + std::string(100000, 'b')}, "unknown argument \"--" + std::string(55, 'b') + "...\""},
        BadArgs{{"--headless", "--frames"}, "--frames needs a value (N)"},
        BadArgs{{"--headless", "--frames", "ten"},
                "--frames takes a whole number of frames (0 or more), not \"ten\""},
        BadArgs{{"--headless", "--frames", "-3"},
                "--frames takes a whole number of frames (0 or more), not \"-3\""},
        BadArgs{{"--headless", "--frames", "5x"},
                "--frames takes a whole number of frames (0 or more), not \"5x\""},
        BadArgs{{"--renderer", "vulkan"}, "--renderer takes auto, software or opengl, not \"vulkan\""},
        BadArgs{{"--window-size", "720"},
                "--window-size takes a size written WxH in pixels (800x1400, say), not \"720\""},
        BadArgs{{"--window-size", "0x1280"},
                "--window-size takes a size written WxH in pixels (800x1400, say), not \"0x1280\""},
        BadArgs{{"--headless", "--script", "s", "--frames", "1"},
                "--script and --frames do not go together (a script says how many frames it runs)"},
        BadArgs{{"--headless"}, "--headless needs --frames N or --script FILE"},
        BadArgs{{"--headless", "--level", "3"}, "--headless needs --frames N or --script FILE"},
        BadArgs{{"--level", "0"}, "--level takes a level number (1 or more), not \"0\""},
        BadArgs{{"--edit", std::string(100000, '7')},
                "--edit takes a level number (1 or more), not \"" + std::string(57, '7') + "...\""},
        BadArgs{{"--time-host", "evil.example/path"},
                "--time-host takes a host name, optionally with :port, not \"evil.example/path\""},
        BadArgs{{"--ads-app-key", ""}, "--ads-app-key takes a key, not an empty text"},
        BadArgs{{"--demo", "zoo"}, "--demo takes the name of a demo (toolbox), not \"zoo\""},
        BadArgs{{"--culture", "xx_NOWHERE.UTF-8"},
                "--culture takes the name of an installed locale (see locale -a), not \"xx_NOWHERE.UTF-8\""}),
    kyrtest::CaseName());

// Paths come back as they were given: the relative "c" is compared with "c", not with an absolute
// path.
TEST(CommandLine, ReadsEveryFlag) {
    auto parsed =
        app::CommandLine::parse({"--headless", "--frames", "12", "--data-dir", "/tmp/d", "--content", "c",
                                 "--log", "l.txt", "--level", "4", "--culture", "C.UTF-8", "--no-sound"});
    ASSERT_TRUE(std::holds_alternative<app::AppOptions>(parsed));
    const auto& o = std::get<app::AppOptions>(parsed);
    EXPECT_TRUE(o.headless);
    EXPECT_EQ(o.frames, 12);
    EXPECT_EQ(o.dataDir, std::filesystem::path("/tmp/d"));
    EXPECT_EQ(o.contentDir, std::filesystem::path("c"));
    EXPECT_EQ(o.logFile, std::filesystem::path("l.txt"));
    EXPECT_EQ(o.level, 4);
    EXPECT_TRUE(o.noSound);
    // The culture is optional and is dereferenced next, so an empty one must end the test here.
    // The C locale writes its decimal separator as a point.
    ASSERT_TRUE(o.culture);
    EXPECT_EQ(o.culture->decimalSeparator(), ".");
}

// Without --headless, a frame count is optional and a window size is read width first, so
// "720x1280" gives x 720 and y 1280.
TEST(CommandLine, AWindowRunTakesFramesScriptsStatsAndItsRenderer) {
    auto parsed = app::CommandLine::parse(
        {"--frames", "3", "--stats", "s.tsv", "--renderer", "software", "--window-size", "720x1280"});
    ASSERT_TRUE(std::holds_alternative<app::AppOptions>(parsed));
    const auto& o = std::get<app::AppOptions>(parsed);
    EXPECT_FALSE(o.headless);
    EXPECT_EQ(o.frames, 3);
    EXPECT_EQ(o.statsFile, std::filesystem::path("s.tsv"));
    EXPECT_EQ(o.renderer, plat::WindowBackend::Software);
    EXPECT_EQ(o.windowSize, glm::ivec2(720, 1280));
    // A script on its own is accepted too. Only the success of the parse is checked here, not the
    // stored path.
    EXPECT_TRUE(std::holds_alternative<app::AppOptions>(app::CommandLine::parse({"--script", "s.txt"})));
}

TEST(CommandLine, UsageListsEveryFlag) {
    const std::string usage = app::CommandLine::usage();
    // A new flag has to be added to this list by hand, or its absence from the usage text goes
    // unnoticed.
    for (const char* flag :
         {"--headless", "--frames", "--script", "--log", "--level", "--events", "--remote-config",
          "--ads-app-key", "--time-host", "--culture", "--data-dir", "--content", "--demo", "--verbose",
          "--stats", "--renderer", "--window-size", "--no-sound", "--help"}) {
        // EXPECT lets the loop go on after a failure, so one run names every flag that is not
        // found.
        EXPECT_NE(usage.find(flag), std::string::npos) << flag;
    }
}

} // namespace
