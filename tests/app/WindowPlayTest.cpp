// The game in a real X window (a virtual frame buffer), played with the real mouse and keyboard:
// the path from SDL's mouse and key events to a passed level, a closed panel and a quit that no
// headless run goes through.
#include "tests/app/SessionRun.h"
#include "tests/platform/render/Picture.h"
#include "tests/support/TestWorld.h"

#include "platform/render/Camera.h"
#include "platform/render/DesignResolution.h"
#include "platform/render/Renderer.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <sstream>
#include <vector>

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

// Sound that cannot open is one line on the terminal, naming the reason; the drivers' own probing
// (ALSA's, sndio's) goes to the log. Where this machine has a device, nothing is said.
TEST(WindowRun, SoundThatCannotOpenIsOneLineOnTheTerminal) {
    kyrtest::Session run;
    kyrtest::writeFile(run.dir.path() / "short.txt", "frames 3\n");
    const auto start = [&](const std::string& audio) {
        const std::string game = "env -u SDL_VIDEODRIVER " + audio +
                                 " ASAN_OPTIONS=\"${ASAN_OPTIONS:-}:detect_leaks=0\" " +
                                 quoted(KYRRON_BINARY) + " --data-dir " + quoted(run.file("data")) +
                                 " --script " + quoted(run.file("short.txt"));
        return kyrtest::runCommand("xvfb-run -a -s '-screen 0 800x1400x24' sh -c " + quoted(game));
    };
    const kyrtest::ProcessResult impossible = start("SDL_AUDIODRIVER=nosuch");
    ASSERT_EQ(impossible.status, 0) << impossible.output;
    EXPECT_EQ(impossible.output,
              "kyrron: no sound device (nosuch: Audio target 'nosuch' not available): playing on silently\n");

    const kyrtest::ProcessResult machine = start("-u SDL_AUDIODRIVER");
    ASSERT_EQ(machine.status, 0) << machine.output;
    const std::vector<std::string> lines = kyrtest::textLines(machine.output);
    EXPECT_LE(lines.size(), 1u) << machine.output;
    for (const std::string& line : lines) {
        EXPECT_TRUE(line.starts_with("kyrron: no sound device (")) << line;
    }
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

// A mid-stroke picture of level 1 in a window of each size, through the software renderer, and
// what it shows of the stroke: every part of it is one shape, its edge blends into the background
// and the point it passes over is drawn above it.
class MidStrokePicture : public kyrtest::TestWorld, public ::testing::WithParamInterface<glm::ivec2> {
protected:
    using Rgb = glm::ivec3;

    static Rgb rgb(const kyrtest::Rgba& c) { return {c.r, c.g, c.b}; }
    static Rgb readColour(const std::string& hex) {
        return {std::stoi(hex.substr(1, 2), nullptr, 16), std::stoi(hex.substr(3, 2), nullptr, 16),
                std::stoi(hex.substr(5, 2), nullptr, 16)};
    }
    // Where the colour lies between the background (0) and the stroke (1), if it lies on the line
    // between them within rounding; -1 otherwise.
    float blendOf(Rgb c) const {
        const glm::vec3 span(stroke - background);
        const float t = glm::dot(glm::vec3(c - background), span) / glm::dot(span, span);
        const glm::vec3 off = glm::vec3(c - background) - t * span;
        return glm::length(off) <= 3.0f ? t : -1.0f;
    }
    glm::ivec2 pixelOf(glm::vec2 world) const {
        const glm::vec2 design(camera.worldToScreen({world.x, world.y, 0.0f}));
        return glm::ivec2(glm::floor(design * glm::vec2(GetParam()) / plat::kDesignResolution));
    }

    plat::Camera& camera = world.createObject("camera").addComponent<plat::Camera>();
    Rgb stroke{0};
    Rgb background{0};
};

TEST_P(MidStrokePicture, TheStrokeIsOneSmoothEdgedShapeBeneathThePoint) {
    const glm::ivec2 size = GetParam();
    const nlohmann::json level = nlohmann::json::parse(
        kyrtest::readFile(std::filesystem::path(KYRRON_SOURCE_CONTENT_DIR) / "levels" / "level_01.json"));
    stroke = readColour(level["line"]["color"]);
    const glm::vec2 point(level["points"][0][0].get<float>(), level["points"][0][1].get<float>());
    // A bend before the point and one after it, through the point, well clear of the controls.
    const std::vector<glm::vec2> corners{{-1.8f, 2.6f}, {-0.6f, 1.6f}, point, {1.0f, 1.9f}, {1.6f, 0.2f}};
    std::ostringstream script;
    script << "frames 2\ndown " << corners.front().x << " " << corners.front().y << "\n";
    for (std::size_t i = 1; i < corners.size(); ++i) {
        for (int step = 1; step <= 12; ++step) {
            const glm::vec2 at = glm::mix(corners[i - 1], corners[i], static_cast<float>(step) / 12.0f);
            script << "move " << at.x << " " << at.y << "\nframes 1\n";
        }
    }
    kyrtest::Session run;
    script << "wait 0.6\nscreenshot " << run.file("mid.png") << "\n";
    kyrtest::writeFile(run.dir.path() / "mid.txt", script.str());
    const std::string game = "env -u SDL_VIDEODRIVER ASAN_OPTIONS=\"${ASAN_OPTIONS:-}:detect_leaks=0\" " +
                             quoted(KYRRON_BINARY) + " --data-dir " + quoted(run.file("data")) +
                             " --renderer software --window-size " + std::to_string(size.x) + "x" +
                             std::to_string(size.y) + " --script " + quoted(run.file("mid.txt"));
    const kyrtest::ProcessResult played =
        kyrtest::runCommand("xvfb-run -a -s '-screen 0 800x1400x24' sh -c " + quoted(game));
    ASSERT_EQ(played.status, 0) << played.output;
    const kyrtest::Picture shot(run.file("mid.png"));
    ASSERT_TRUE(shot.loaded());
    ASSERT_EQ(glm::ivec2(shot.width(), shot.height()), size);
    background = rgb(shot.at(2, size.y / 2));

    // The stroke's box, and the point's disc, which covers the stroke, left out of the edge count.
    const glm::ivec2 low = pixelOf({-2.2f, 3.0f});
    const glm::ivec2 high = pixelOf({2.0f, -0.2f});
    const glm::ivec2 centre = pixelOf(point);
    const float pointReach = 0.4f * static_cast<float>(size.x) / 5.625f;
    auto onPoint = [&](glm::ivec2 p) { return glm::length(glm::vec2(p - centre)) < pointReach; };
    auto isStroke = [&](glm::ivec2 p) { return rgb(shot.at(p.x, p.y)) == stroke; };

    int edge = 0;
    int blended = 0;
    std::vector<glm::ivec2> solid;
    for (int y = low.y + 1; y < high.y - 1; ++y) {
        for (int x = low.x + 1; x < high.x - 1; ++x) {
            const glm::ivec2 p(x, y);
            if (isStroke(p)) {
                solid.push_back(p);
                continue;
            }
            const bool touches = isStroke(p + glm::ivec2(1, 0)) || isStroke(p - glm::ivec2(1, 0)) ||
                                 isStroke(p + glm::ivec2(0, 1)) || isStroke(p - glm::ivec2(0, 1));
            if (touches && !onPoint(p)) {
                ++edge;
                const float t = blendOf(rgb(shot.at(x, y)));
                blended += t > 0.04f && t < 0.96f ? 1 : 0;
            }
        }
    }
    EXPECT_GT(edge, size.x) << "the stroke's edge is where it was drawn";
    EXPECT_GE(blended * 2, edge) << blended << " of the stroke's " << edge
                                 << " edge pixels blend it with the background";

    // One shape: from one of its pixels, its solid, its half-blended edge and the point above it
    // reach every other solid pixel, with no gap at a bend.
    ASSERT_FALSE(solid.empty());
    auto cell = [&](glm::ivec2 p) {
        return static_cast<std::size_t>(p.y) * static_cast<std::size_t>(size.x) +
               static_cast<std::size_t>(p.x);
    };
    std::vector<char> seen(cell({0, size.y}), 0);
    auto part = [&](glm::ivec2 p) {
        if (p.x <= low.x || p.y <= low.y || p.x >= high.x - 1 || p.y >= high.y - 1) {
            return false;
        }
        return isStroke(p) || onPoint(p) || blendOf(rgb(shot.at(p.x, p.y))) >= 0.5f;
    };
    std::vector<glm::ivec2> todo{solid.front()};
    seen[cell(solid.front())] = 1;
    while (!todo.empty()) {
        const glm::ivec2 p = todo.back();
        todo.pop_back();
        for (const glm::ivec2 step :
             {glm::ivec2(1, 0), glm::ivec2(-1, 0), glm::ivec2(0, 1), glm::ivec2(0, -1)}) {
            const glm::ivec2 q = p + step;
            char& mark = seen[cell(q)];
            if (mark == 0 && part(q)) {
                mark = 1;
                todo.push_back(q);
            }
        }
    }
    const auto apart =
        std::count_if(solid.begin(), solid.end(), [&](glm::ivec2 p) { return seen[cell(p)] == 0; });
    EXPECT_EQ(apart, 0) << "of " << solid.size() << " stroke pixels, some are cut off from the rest";

    const Rgb onCentre = rgb(shot.at(centre.x, centre.y));
    EXPECT_GT(glm::length(glm::vec3(onCentre - stroke)), 100.0f)
        << "the point's centre shows the stroke's colour: the stroke is drawn over the point";
    EXPECT_LT(blendOf(onCentre), 0.0f) << "the point's centre is the point's own colour";
}

INSTANTIATE_TEST_SUITE_P(Window, MidStrokePicture,
                         ::testing::Values(glm::ivec2(450, 800), glm::ivec2(720, 1280)),
                         [](const auto& info) {
                             return std::to_string(info.param.x) + "x" + std::to_string(info.param.y);
                         });

} // namespace
