/*
 * Feeds script text to the parser and inspects the result without running a session. One table
 * pairs bad scripts with the message each must give, another pairs single lines with the command
 * each must become, and a test between them covers comments and line numbers. The parser returns
 * either a SessionScript or a ScriptError, so each test checks which one it holds before reading
 * it. Messages are compared whole, so a change of wording in the parser needs the same change
 * here.
 */
#include "app/ScriptParser.h"
#include "platform/engine/Excerpt.h"
#include "tests/support/CaseName.h"

#include <SDL.h>
#include <gtest/gtest.h>

namespace {

// The script may have several lines; the message is the complete expected text, with its line
// number.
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
// Four characters of jump and 53 x make 57, and the three dots bring the text between the quotes
// to 60.
const std::string kLongWordShown = "\"jump" + std::string(53, 'x') + "...\"";

// Every malformed ads line gets this same list of forms, whichever of its words is wrong.
const std::string kAdsForms =
    "expected interstitial ready|empty, rewarded ready|empty, reward, close, placeholders, or "
    "fail CODE DESCRIPTION";

class ScriptParserErrors : public ::testing::TestWithParam<BadLine> {};

TEST_P(ScriptParserErrors, StopAtTheLineAndSayWhy) {
    auto parsed = app::ScriptParser::parse(GetParam().script);
    ASSERT_TRUE(std::holds_alternative<app::ScriptError>(parsed));
    EXPECT_EQ(std::get<app::ScriptError>(parsed).message, GetParam().message);
}

INSTANTIATE_TEST_SUITE_P(
    App, ScriptParserErrors,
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
        BadLine{"frames 1\n# two\nframes", "line 3: frames: expected a whole number of frames"},
        BadLine{"frames -1", "line 1: frames: expected a whole number of frames, not \"-1\""},
        BadLine{"up2 1 2", "line 1: up2: expected no arguments"},
        BadLine{"network", "line 1: network: expected on or off"},
        BadLine{"editor on off", "line 1: editor: expected on or off"},
        BadLine{"screenshot a.png b.png", "line 1: screenshot: expected a file name"},
        BadLine{"frames 1\nads interstitial maybe\njump", "line 2: ads: " + kAdsForms},
        BadLine{"ads fail 3", "line 1: ads: " + kAdsForms},
        BadLine{"ads reward now", "line 1: ads: " + kAdsForms},
        BadLine{"ads fail 1e12 no fill", "line 1: ads: " + kAdsForms}),
    kyrtest::CaseName());

TEST(ScriptParser, SkipsCommentsAndKeepsLineNumbers) {
    auto parsed =
        app::ScriptParser::parse("# a comment\n\nframes 3  # three\n  down 1 2 px\nmove 3px 4px\nup 0 0\n");
    ASSERT_TRUE(std::holds_alternative<app::SessionScript>(parsed));
    const auto& lines = std::get<app::SessionScript>(parsed);
    ASSERT_EQ(lines.size(), 4u);
    EXPECT_EQ(lines[0].number, 3);
    EXPECT_EQ(lines[0].command, app::ScriptCommand(app::Frames{3}));
    // Here px is a word of its own after both numbers; the move line attaches it to each number
    // instead. Both forms mean screen pixels, the true in the position.
    EXPECT_EQ(lines[1].command, app::ScriptCommand(app::FingerDown{app::Finger::First, {1, 2, true}}));
    EXPECT_EQ(lines[3].number, 6);
}

using namespace app;
using plat::KeyChord;

// Every word is read when the script is: the runner gets numbers, enums, chords and whole paths.
TEST(ScriptParser, ReadsEveryWordIntoItsCommand) {
    // Frame counts may use an exponent if the value is whole: 2e1 is 20. 9007199254740992 is 2 to
    // the power 53, up to which a double holds every whole number exactly. Runs of blanks inside a
    // control name or an ad failure text shrink to one space, and key names ignore case, as ac
    // back shows. A plain up2 carries no position, which differs from a position of 0 0.
    const std::pair<std::string, ScriptCommand> table[] = {
        {"frames 0", Frames{0}},
        {"frames 2e1", Frames{20}},
        {"frames 9007199254740992", Frames{std::int64_t{1} << 53}},
        {"wait 2e-2", Wait{0.02}},
        {"down -1.5 1.2", FingerDown{Finger::First, {-1.5, 1.2, false}}},
        {"down2 0 0 px", FingerDown{Finger::Second, {0, 0, true}}},
        {"move 3px 4.5px", FingerMove{{3, 4.5, true}}},
        {"up 1 -2", FingerUp{Finger::First, Position{1, -2, false}}},
        {"up2", FingerUp{Finger::Second, std::nullopt}},
        {"cancel", TouchCancel{}},
        {"click   Close \t Levels", Click{"Close Levels"}},
        {"key ac back", PressKey{KeyChord{SDL_SCANCODE_AC_BACK}}},
        {"key Ctrl+Q", PressKey{KeyChord{SDL_SCANCODE_Q, KeyChord::Ctrl}}},
        {"ui on", UiBlocker::On},
        {"network off", Network::Off},
        {"editor on", Editor::On},
        {"pause", Pause{}},
        {"resume", Resume{}},
        {"dump out/state.json", Dump{{"/runs/today/out/state.json"}}},
        {"screenshot /tmp/shot.png", Screenshot{{"/tmp/shot.png"}}},
        {"ads interstitial ready", AdsInterstitial::Ready},
        {"ads rewarded empty", AdsRewarded::Empty},
        {"ads reward", AdsReward{}},
        {"ads close", AdsClose{}},
        {"ads placeholders", AdsPlaceholders{}},
        {"ads fail -3 no  fill", AdsFail{-3, "no fill"}},
    };
    for (const auto& [line, command] : table) {
        auto parsed = ScriptParser::parse(line, "/runs/today");
        // The streamed part is evaluated only when the check fails, so std::get does not throw for
        // a line that parsed well.
        ASSERT_TRUE(std::holds_alternative<SessionScript>(parsed)) << std::get<ScriptError>(parsed).message;
        const auto& lines = std::get<SessionScript>(parsed);
        // Must stop the test on failure, because lines[0] is read next and an empty script has no
        // such element.
        ASSERT_EQ(lines.size(), 1u) << line;
        EXPECT_EQ(lines[0].command, command) << line;
    }
}

} // namespace
