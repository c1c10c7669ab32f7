// The game in a real X window (a virtual frame buffer), played with the real mouse and keyboard:
// the path from SDL's mouse and key events to a passed level, a closed panel and a quit that no
// headless run goes through.
#include "tests/app/SessionRun.h"
#include "tests/support/TestWorld.h"

#include "platform/render/Camera.h"
#include "platform/render/DesignResolution.h"
#include "platform/render/Renderer.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <sstream>

namespace {

using kyrtest::quoted;

// Where a world point of the game's camera lands in the game's window, in window pixels.
class WindowPixels : public kyrtest::TestWorld {
protected:
    glm::ivec2 at(const kyrtest::StrokePoint& p) const {
        return pixels(glm::vec2(camera.worldToScreen({p.x, p.y, 0.0f})));
    }
    static glm::ivec2 pixels(glm::vec2 design) {
        return glm::ivec2(
            glm::round(design * glm::vec2(plat::RendererSettings{}.windowSize) / plat::kDesignResolution));
    }

    plat::Camera& camera = world.createObject("camera").addComponent<plat::Camera>();
};

// Waits (a tenth of a second at a time, at most `tenths`) until the shell condition holds.
std::string waitFor(const std::string& condition, int tenths, const std::string& otherwise) {
    return "for i in $(seq " + std::to_string(tenths) + "); do " + condition +
           " && break; sleep 0.1; done; " + condition + " || { echo '" + otherwise +
           "'; kill $game; exit 3; }\n";
}

// Where the controls are, in design pixels, once the game has played `script` headless.
nlohmann::json controlsAfter(const std::string& script) {
    kyrtest::Session look;
    look.run(script + "dump controls.json\n");
    return look.result.status == 0 ? look.dump("controls.json")["controls"] : nlohmann::json::object();
}

struct Clicks {
    glm::ivec2 next;
    glm::ivec2 levels;
    glm::ivec2 replay;
};

// Starts the game, waits for its level, drags the mouse along `stroke`, waits for the level to be
// passed, clicks Next once the end-of-level panel has slid in and waits for level 2; opens the
// level list, closes it with Escape and clicks Replay (which reaches it only once the list is
// closed: it loads level 2 again); then quits with Ctrl+Q.
std::string driveScript(const kyrtest::Session& run, const std::vector<glm::ivec2>& stroke,
                        const Clicks& at) {
    const std::string events = quoted(run.file("events.jsonl"));
    const std::string levelTwo = quoted(R"("LEVEL_START","params":{"level":"2"})");
    auto click = [](glm::ivec2 p) {
        return "xdotool mousemove --window $window " + std::to_string(p.x) + " " + std::to_string(p.y) +
               " click 1\n";
    };
    std::ostringstream s;
    // The X11 libraries that SDL loads and unloads leave allocations that the leak checker cannot
    // trace to any module; every headless test checks the game's own code for leaks.
    // The dummy audio driver opens like a sound card that nobody hears.
    s << "unset SDL_VIDEODRIVER\nexport SDL_AUDIODRIVER=dummy\nexport "
         "ASAN_OPTIONS=\"${ASAN_OPTIONS:-}:detect_leaks=0\"\n"
      << quoted(KYRRON_BINARY) << " --data-dir " << quoted(run.file("data")) << " --log "
      << quoted(run.file("log.txt")) << " --events " << events << " &\ngame=$!\n"
      << waitFor("grep -qs LEVEL_START " + events, 300, "the level never started")
      << "window=$(xdotool search --sync --name '^Kyrron$' | head -1)\n"
      << "xdotool mousemove --window $window " << stroke.front().x << " " << stroke.front().y
      << " mousedown 1\n";
    for (const glm::ivec2& p : stroke) {
        s << "xdotool mousemove --window $window " << p.x << " " << p.y << "; sleep 0.02\n";
    }
    s << "xdotool mouseup 1\n"
      << waitFor("grep -qs LEVEL_COMPLETE " + events, 300, "the level was not passed") << "sleep 1\n"
      << click(at.next) << waitFor("grep -qs " + levelTwo + " " + events, 300, "the next level never started")
      << "sleep 0.5\n"
      << click(at.levels) << "sleep 0.5\nxdotool key --window $window Escape\nsleep 0.5\n"
      << click(at.replay)
      << waitFor("[ $(grep -c " + levelTwo + " " + events + ") -ge 2 ]", 300,
                 "Replay was not reached: the level list did not close with Escape")
      << "xdotool key --window $window ctrl+q\n"
      << "for i in $(seq 100); do kill -0 $game 2>/dev/null || break; sleep 0.1; done\n"
      << "kill -0 $game 2>/dev/null && { echo 'Ctrl+Q did not quit'; kill $game; exit 3; }\n"
      << "wait $game; echo \"game exited with $?\"\n";
    return s.str();
}

glm::ivec2 windowPixels(const nlohmann::json& design) {
    const glm::vec2 at(design[0].get<float>(), design[1].get<float>());
    return glm::ivec2(
        glm::round(at * glm::vec2(plat::RendererSettings{}.windowSize) / plat::kDesignResolution));
}

TEST_F(WindowPixels, LevelOnePassedTheListClosedWithEscapeAndCtrlQQuitsWithTheProgressSaved) {
    const kyrtest::ProcessResult tools = kyrtest::runCommand("command -v xvfb-run && command -v xdotool");
    ASSERT_EQ(tools.status, 0) << "xvfb-run and xdotool are missing: scripts/setup installs them";

    const nlohmann::json points = kyrtest::startLevelPoints();
    ASSERT_FALSE(points.empty());
    std::vector<glm::ivec2> stroke;
    for (const kyrtest::StrokePoint& p : kyrtest::strokeThrough(points, 0.1)) {
        stroke.push_back(at(p));
    }
    const nlohmann::json onStart = controlsAfter("frames 2\n");
    const nlohmann::json onPassed =
        controlsAfter("frames 2\n" + kyrtest::scriptedStroke(points, 0.1) + "wait 1\n");
    ASSERT_TRUE(onStart.contains("Levels") && onStart.contains("Replay") && onPassed.contains("Next"))
        << onStart << onPassed;
    const Clicks clicks{windowPixels(onPassed["Next"]), windowPixels(onStart["Levels"]),
                        windowPixels(onStart["Replay"])};

    kyrtest::Session run;
    // A window run reads the machine's real network, and a machine without one would show the
    // no-internet panel over everything: an earlier run leaves the remote switch off.
    kyrtest::writeFile(run.dir.path() / "remote.json", R"({"ONLY_PLAY_WITH_INTERNET": "0"})");
    run.run("wait 7\n", {"--remote-config", run.file("remote.json")});
    ASSERT_EQ(run.result.status, 0) << run.result.output;
    std::filesystem::remove(run.file("events.jsonl")); // the window run's events only
    kyrtest::writeFile(run.dir.path() / "drive.sh", driveScript(run, stroke, clicks));
    const kyrtest::ProcessResult played =
        kyrtest::runCommand("xvfb-run -a -s '-screen 0 800x1400x24' bash " + quoted(run.file("drive.sh")));
    ASSERT_EQ(played.status, 0) << played.output << run.log();
    EXPECT_NE(played.output.find("game exited with 0"), std::string::npos) << played.output;
    EXPECT_EQ(run.log().find("no sound device"), std::string::npos)
        << "the dummy driver is a device: " << run.log();

    const auto events = run.events();
    const nlohmann::json* complete = kyrtest::findEvent(events, "LEVEL_COMPLETE");
    ASSERT_TRUE(complete);
    EXPECT_EQ((*complete)["params"], nlohmann::json({{"level", "1"}}));

    // The next start finds the progress where the quit left it.
    run.run("frames 2\ndump next-start.json\n");
    ASSERT_EQ(run.result.status, 0) << run.result.output;
    EXPECT_EQ(run.dump("next-start.json")["unlockedLevel"], 2);
    EXPECT_EQ(run.dump("next-start.json")["chosenLevel"], 2);
}

// A window run measures itself: it stops after the frames asked for, plays a script with its
// touches as a headless run does, and writes a line per frame with a summary.
TEST(WindowRun, FramesAndScriptsDriveTheWindowAndStatsRecordEachFrame) {
    kyrtest::Session run;
    kyrtest::writeFile(run.dir.path() / "pass.txt",
                       "frames 2\ndown -1.5 1.2\nmove 0 1.2\nmove 1.5 1.2\nup 1.5 1.2\ndump after.json\n");
    const std::string game = "env -u SDL_VIDEODRIVER ASAN_OPTIONS=\"${ASAN_OPTIONS:-}:detect_leaks=0\" " +
                             quoted(KYRRON_BINARY) + " --data-dir " + quoted(run.file("data"));
    const kyrtest::ProcessResult played = kyrtest::runCommand(
        "xvfb-run -a -s '-screen 0 800x1400x24' sh -c " +
        quoted(game + " --frames 5 --stats " + quoted(run.file("frames.tsv")) + " && " + game + " --script " +
               quoted(run.file("pass.txt")) + " --log " + quoted(run.file("log.txt"))));
    ASSERT_EQ(played.status, 0) << played.output;

    const std::vector<std::string> lines = kyrtest::textLines(kyrtest::readFile(run.file("frames.tsv")));
    ASSERT_EQ(lines.size(), 8u) << "renderer, header, five frames, summary";
    EXPECT_EQ(lines[0], "# renderer software") << "no GPU here: the software renderer is chosen";
    for (std::size_t frame = 2; frame < 7; ++frame) {
        std::istringstream fields(lines[frame]);
        int number = 0;
        double mainCpu = 0, processCpu = 0;
        int rendered = 0;
        fields >> number >> mainCpu >> processCpu >> rendered;
        EXPECT_EQ(number, static_cast<int>(frame) - 1);
        EXPECT_GT(mainCpu, 0.0);
        // The process clock sums its threads' times as the scheduler last booked them, so it may
        // lag the main thread's own clock by up to a scheduler tick (10 ms at the slowest rate).
        EXPECT_GT(processCpu, 0.0);
        EXPECT_GE(processCpu, mainCpu - 10.0);
        EXPECT_EQ(rendered, 1) << lines[frame];
    }
    EXPECT_TRUE(lines[7].starts_with("# summary frames 5 main_cpu_ms ")) << lines[7];

    EXPECT_EQ(run.dump("after.json")["level"]["isEndGame"], true) << run.log();
}

// A window run reads the machine's network: in a network namespace of its own, with nothing but
// a loopback that is down, the no-internet panel opens; a script's `network on` overrides it.
TEST(WindowRun, OnAMachineWithoutANetworkTheNoInternetPanelOpensUntilAScriptSaysOtherwise) {
    if (kyrtest::runCommand("unshare -n true").status != 0) {
        GTEST_SKIP() << "no network namespaces here (unshare -n needs root)";
    }
    kyrtest::Session run;
    kyrtest::writeFile(run.dir.path() / "offline.txt",
                       "wait 2.5\ndump off.json\nnetwork on\nwait 1.5\ndump on.json\n");
    const std::string game = "env -u SDL_VIDEODRIVER ASAN_OPTIONS=\"${ASAN_OPTIONS:-}:detect_leaks=0\" " +
                             quoted(KYRRON_BINARY) + " --data-dir " + quoted(run.file("data")) +
                             " --script " + quoted(run.file("offline.txt"));
    const kyrtest::ProcessResult played =
        kyrtest::runCommand("unshare -n xvfb-run -a -s '-screen 0 800x1400x24' sh -c " + quoted(game));
    ASSERT_EQ(played.status, 0) << played.output;
    EXPECT_EQ(run.dump("off.json")["screen"]["noInternetOpen"], true);
    EXPECT_EQ(run.dump("on.json")["screen"]["noInternetOpen"], false);
}

} // namespace
