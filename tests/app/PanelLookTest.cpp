// How the screen's panels and controls look to a player: pictures of real runs, at the window
// sizes the game is played at.
#include "tests/app/SessionRun.h"
#include "tests/platform/render/Picture.h"

#include <gtest/gtest.h>

namespace {

struct WindowSize {
    const char* name;
    int width;
    int height;
};

const WindowSize kSizes[] = {{"Phone450x800", 450, 800}, {"Phone720x1280", 720, 1280}};

class AtWindowSize : public ::testing::TestWithParam<WindowSize> {
protected:
    kyrtest::Session& run(const std::string& script) {
        const WindowSize& size = GetParam();
        session.run(script,
                    {"--window-size", std::to_string(size.width) + "x" + std::to_string(size.height)});
        EXPECT_EQ(session.result.status, 0) << session.result.output;
        return session;
    }
    kyrtest::Picture picture(const std::string& name) const { return kyrtest::Picture(session.file(name)); }

    // The game around the settings panel: the strip with the title and the top controls, and the
    // one with the character and the bottom controls (the panel lies between them).
    double aroundTheSettings(const kyrtest::Picture& shot) const {
        const int w = shot.width();
        const int h = shot.height();
        return (shot.meanLuminance(0, 0, w, h * 14 / 100) +
                shot.meanLuminance(0, h * 64 / 100, w, h * 90 / 100)) /
               2.0;
    }

    kyrtest::Session session;
};

TEST_P(AtWindowSize, AnOpenPanelDimsTheGameAroundIt) {
    run("frames 60\nscreenshot game.png\nclick Settings\nwait 0.5\nscreenshot settings.png\n"
        "click Close Settings\nwait 0.5\nscreenshot closed.png\n");
    const kyrtest::Picture game = picture("game.png");
    const kyrtest::Picture settings = picture("settings.png");
    ASSERT_TRUE(game.loaded() && settings.loaded());
    EXPECT_EQ(game.width(), GetParam().width);
    const double before = aroundTheSettings(game);
    EXPECT_LE(aroundTheSettings(settings), 0.7 * before)
        << "mean luminance " << before << " without the panel";
    // The character breathes meanwhile.
    EXPECT_NEAR(aroundTheSettings(picture("closed.png")), before, 0.02 * before)
        << "the shade goes with the panel";
}

// A finger down on Replay shows the pressed face at once; where it lifts decides whether it
// replays (the level starts again) or not.
struct Release {
    const char* name;
    const char* upAt;
    std::size_t levelStarts;
};

class PressOnReplay : public ::testing::TestWithParam<Release> {};

TEST_P(PressOnReplay, ShowsThePressedFaceAndClicksOnlyWhenReleasedOnIt) {
    kyrtest::Session session;
    session.run(
        std::string("frames 60\nscreenshot normal.png\ndown 108 80 px\nframes 1\nscreenshot pressed.png\n"
                    "move ") +
        GetParam().upAt + " px\nup " + GetParam().upAt + " px\nwait 0.3\n");
    ASSERT_EQ(session.result.status, 0) << session.result.output;
    // Replay's body, the design screen's (10, 38) to (206, 122).
    const double normal = kyrtest::Picture(session.file("normal.png")).meanLuminance(10, 38, 206, 122);
    const double pressed = kyrtest::Picture(session.file("pressed.png")).meanLuminance(10, 38, 206, 122);
    EXPECT_LT(pressed, 0.9 * normal) << "the pressed face is the darker one";
    std::size_t starts = 0;
    for (const nlohmann::json& event : session.events()) {
        starts += event["name"] == "LEVEL_START" ? 1 : 0;
    }
    EXPECT_EQ(starts, GetParam().levelStarts);
}

INSTANTIATE_TEST_SUITE_P(Screens, PressOnReplay,
                         ::testing::Values(Release{"ReleasedOnIt", "150 90", 2},
                                           Release{"ReleasedOutside", "150 400", 1}),
                         [](const auto& info) { return std::string(info.param.name); });

// The start scene hands over at once; its logo stays on over level 1 while it fades, and level 1
// takes a stroke meanwhile.
TEST(SplashFade, TheLogoFadesIntoLevelOneWhichTakesAStrokeMeanwhile) {
    kyrtest::Session session;
    session.run("frames 4\nscreenshot fading.png\ndown -2 -1\nmove -1.5 -1\nmove -1 -1\ndump during.json\n"
                "up -1 -1\nwait 1\nscreenshot faded.png\n");
    ASSERT_EQ(session.result.status, 0) << session.result.output;
    EXPECT_EQ(session.dump("during.json")["scene"], "Game");
    const nlohmann::json level = session.dump("during.json")["level"];
    EXPECT_EQ(level["pathVisible"], true) << "the stroke is drawn while the splash fades";
    EXPECT_GE(level["indexPath"], 2);
    // The logo's square, the design screen's (200, 390) to (520, 710).
    const double fading = kyrtest::Picture(session.file("fading.png")).meanLuminance(200, 390, 520, 710);
    const double faded = kyrtest::Picture(session.file("faded.png")).meanLuminance(200, 390, 520, 710);
    EXPECT_GT(fading, 2.0 * faded) << "the logo shows at first, and is gone after the fade";
}

INSTANTIATE_TEST_SUITE_P(Screens, AtWindowSize, ::testing::ValuesIn(kSizes),
                         [](const auto& info) { return std::string(info.param.name); });

} // namespace
