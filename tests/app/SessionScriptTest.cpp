/*
 * Checks the script parser alone, with no game running. `parse` gives either a script or an error,
 * and the tests look at both: a table of faulty scripts with the exact message expected for each,
 * and one good script whose lines must keep the numbers they had in the text.
 */
#include "app/SessionScript.h"
#include "platform/engine/Excerpt.h"
#include "tests/support/CaseName.h"

#include <gtest/gtest.h>

namespace {

// One faulty script and the message it must give. The message is compared whole, so the table
// fixes the wording, the quoted word and the line number together.
struct BadLine {
    std::string script;
    std::string message;
};

// Printed cut, as the messages cut it: a case's line may be thousands of characters long.
void PrintTo(const BadLine& c, std::ostream* os) {
    *os << plat::Excerpt::of(c.script);
}

// A word thousands of characters long is echoed as its first characters only.
const std::string kLongWord = "jump" + std::string(5000, 'x');
// The shown form has 60 characters between its quotes: 4 for `jump`, 53 of the 5000 x's, and 3
// dots.
const std::string kLongWordShown = "\"jump" + std::string(53, 'x') + "...\"";

class SessionScriptErrors : public ::testing::TestWithParam<BadLine> {};

TEST_P(SessionScriptErrors, StopAtTheLineAndSayWhy) {
    auto parsed = app::SessionScript::parse(GetParam().script);
    // Has to end the test on failure, because `std::get` throws when the variant holds the other
    // type.
    ASSERT_TRUE(std::holds_alternative<app::ScriptError>(parsed));
    EXPECT_EQ(std::get<app::ScriptError>(parsed).message, GetParam().message);
}

INSTANTIATE_TEST_SUITE_P(
    App, SessionScriptErrors,
    ::testing::Values(
        BadLine{"frames 2\njump 1 2\n", "line 2: unknown command \"jump\""},
        BadLine{kLongWord, "line 1: unknown command " + kLongWordShown},
        BadLine{"wait " + kLongWord, "line 1: wait: expected a number of seconds, not " + kLongWordShown},
        BadLine{"frames \x1b[2J", "line 1: frames: expected a whole number of frames, not \"?[2J\""},
        BadLine{"# setup\n\nframes two", "line 3: frames: expected a whole number of frames, not \"two\""},
        BadLine{"frames 1.5", "line 1: frames: expected a whole number of frames, not \"1.5\""},
        BadLine{"wait -1", "line 1: wait: expected a number of seconds, not \"-1\""},
        BadLine{"down 1", "line 1: down: expected a position: X Y (world units), or X Y px (screen pixels)"},
        BadLine{"move 1px 2",
                "line 1: move: expected a position: X Y (world units), or X Y px (screen pixels)"},
        BadLine{"up 1 2 cm", "line 1: up: expected a position: X Y (world units), or X Y px (screen pixels)"},
        BadLine{"cancel now", "line 1: cancel: expected no arguments"},
        BadLine{"ui maybe", "line 1: ui: expected on or off"},
        BadLine{"dump", "line 1: dump: expected a file name"},
        BadLine{"click", "line 1: click: expected the name of a control"},
        BadLine{"key", "line 1: key: expected the name of a key (Escape, AC Back, Ctrl+Q, ...)"},
        BadLine{"key Hyper+Q", "line 1: key: there is no key named \"Hyper+Q\""},
        BadLine{"frames 1e300", "line 1: frames: expected a whole number of frames, not \"1e300\""},
        BadLine{"frames nan", "line 1: frames: expected a whole number of frames, not \"nan\""},
        BadLine{"wait inf", "line 1: wait: expected a number of seconds, not \"inf\""},
        BadLine{"down nan 0",
                "line 1: down: expected a position: X Y (world units), or X Y px (screen pixels)"},
        BadLine{"move 1 infpx",
                "line 1: move: expected a position: X Y (world units), or X Y px (screen pixels)"},
        BadLine{"ads fail 1e12 no fill",
                "line 1: ads: expected interstitial ready|empty, rewarded ready|empty, "
                "reward, close, placeholders, or fail CODE DESCRIPTION"}),
    kyrtest::CaseName());

TEST(SessionScript, SkipsCommentsAndKeepsLineNumbers) {
    auto parsed =
        app::SessionScript::parse("# a comment\n\nframes 3  # three\n  down 1 2 px\nmove 3px 4px\nup 0 0\n");
    ASSERT_TRUE(std::holds_alternative<app::SessionScript>(parsed));
    const auto& lines = std::get<app::SessionScript>(parsed).lines();
    // Six lines of text give four commands. The comment after `frames 3` adds no argument, the
    // indent before `down` is no part of the command, and `px` stays an argument of its own.
    ASSERT_EQ(lines.size(), 4u);
    EXPECT_EQ(lines[0].number, 3);
    EXPECT_EQ(lines[0].args, std::vector<std::string>{"3"});
    EXPECT_EQ(lines[1].command, "down");
    EXPECT_EQ(lines[1].args, (std::vector<std::string>{"1", "2", "px"}));
    EXPECT_EQ(lines[3].number, 6);
}

} // namespace
