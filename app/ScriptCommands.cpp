/*
 * Checks and runs the commands of a session script through one table that pairs, under each
 * command's name, a test of its words with an action on the world. A check reads only the words
 * and returns a message or nothing; the action then converts the same words again without testing
 * them, so a line must pass its check before it is run. Actions reach the game through the world's
 * services and settings, and those that feed input also run a frame, so that the game reacts
 * before the next line.
 */
#include "app/ScriptCommands.h"

#include "platform/ads/LocalAdNetwork.h"
#include "platform/engine/Excerpt.h"
#include "platform/engine/ReachabilityMonitor.h"
#include "platform/engine/World.h"
#include "platform/input/KeyInput.h"
#include "platform/input/TouchInput.h"
#include "platform/render/Camera.h"
#include "platform/render/DesignResolution.h"
#include "platform/render/Renderer.h"
#include "platform/ui/EventSystem.h"
#include "platform/ui/UiElement.h"
#include "utilities/FloatChars.h"

#include <charconv>
#include <cmath>
#include <fstream>
#include <limits>
#include <map>

namespace app {

namespace {

using Args = std::vector<std::string>;
using Problem = std::optional<std::string>;

// The two ids keep the fingers apart in TouchInput; `move` and `cancel` act on the first alone.
constexpr std::int64_t kFirstFinger = 0;
constexpr std::int64_t kSecondFinger = 1;
// The name is the only link between `ui on` and `ui off`: no pointer is kept between them, so
// other objects must not use it.
constexpr const char* kBlockerName = "Script UI blocker";

// Finite only: "inf" would make `wait` run for ever and "nan" compares false everywhere.
std::optional<double> number(std::string_view text) {
    double value = 0;
    auto [end, error] = FloatChars::parse(text.data(), text.data() + text.size(), value);
    // The parse must end at the last character, so "12abc" is refused and not read as 12.
    if (error != std::errc() || end != text.data() + text.size() || !std::isfinite(value)) {
        return std::nullopt;
    }
    return value;
}

// Whole and within ±limit, so that converting it to an integer cannot overflow.
bool isWhole(double value, double limit) {
    // With a limit of 10, 7.0 passes, while 7.5 fails the trunc test and 11.0 the range test.
    return std::abs(value) <= limit && value == std::trunc(value);
}

// Counts of frames beyond this are no session anyone can run; every whole double up to it is exact.
constexpr double kMaxFrameCount = 9007199254740992.0; // 2^53

// "X Y" in world units, or "X Y px" / "Xpx Ypx" in screen pixels.
struct Point {
    double x;
    double y;
    bool pixels;
};

std::optional<Point> point(const Args& args) {
    auto stripPx = [](std::string s, bool& px) {
        // A bare "px" is too short to be stripped and then fails as a number.
        if (s.size() > 2 && s.ends_with("px")) {
            s.resize(s.size() - 2);
            px = true;
        }
        return s;
    };
    if (args.size() == 3 && args[2] == "px") {
        auto x = number(args[0]), y = number(args[1]);
        return x && y ? std::optional<Point>({*x, *y, true}) : std::nullopt;
    }
    if (args.size() != 2) {
        return std::nullopt;
    }
    bool pxX = false, pxY = false;
    auto x = number(stripPx(args[0], pxX)), y = number(stripPx(args[1], pxY));
    // "100px 200px" gives pixels and "100 200" gives world units, but "100px 200" is refused
    // because the two words disagree on the unit.
    if (!x || !y || pxX != pxY) {
        return std::nullopt;
    }
    return Point{*x, *y, pxX};
}

// Empty only when world units are given and there is no main camera; pixels need no camera and
// pass through unchanged.
std::optional<glm::vec2> toScreen(plat::World& world, const Point& p) {
    if (p.pixels) {
        return glm::vec2(p.x, p.y);
    }
    plat::Camera* camera = plat::Camera::mainCamera(world);
    if (camera == nullptr) {
        return std::nullopt;
    }
    // A script gives two coordinates, so the point is taken on the plane z = 0.
    const glm::vec3 screen = camera->worldToScreen({p.x, p.y, 0.0});
    return glm::vec2(screen.x, screen.y);
}

// As in the other checks, an empty result means that the words are fine.
Problem expectCount(const Args& args, std::size_t count, const char* form) {
    if (args.size() != count) {
        return std::string("expected ") + form;
    }
    return std::nullopt;
}

Problem expectPoint(const Args& args) {
    return point(args) ? std::nullopt
                       : Problem("expected a position: X Y (world units), or X Y px (screen pixels)");
}

Problem expectNonNegative(const Args& args, bool whole, const char* form) {
    if (args.size() != 1) {
        return std::string("expected ") + form;
    }
    const auto value = number(args[0]);
    // `frames 2.5` is refused because `whole` is set, while `wait 2.5` is accepted. The missing
    // value is ruled out first, since the tests after it dereference it.
    if (!value || *value < 0 || (whole && !isWhole(*value, kMaxFrameCount))) {
        return std::string("expected ") + form + ", not " + plat::Excerpt::quoted(args[0]);
    }
    return std::nullopt;
}

Problem expectSwitch(const Args& args) {
    if (args.size() != 1 || (args[0] != "on" && args[0] != "off")) {
        return "expected on or off";
    }
    return std::nullopt;
}

std::filesystem::path resolve(const SessionContext& context, const std::string& file) {
    const std::filesystem::path path(file);
    // With the base folder `scripts`, `out/state.json` becomes `scripts/out/state.json`.
    return path.is_absolute() ? path : context.baseDir / path;
}

// Needs words that passed expectPoint, as the point is dereferenced untested. Whether there is a
// camera depends on the world at this moment and not on the words, so that failure is reported
// here and not by the check.
Problem touch(SessionContext& context, const Args& args, std::int64_t finger, bool down) {
    const auto p = point(args);
    const auto screen = toScreen(context.world, *p);
    if (!screen) {
        return "there is no main camera to place world units on the screen (use px)";
    }
    auto& input = context.world.service<plat::TouchInput>();
    if (down) {
        input.down(finger, *screen);
    } else {
        input.move(finger, *screen);
    }
    // One frame per touch command lets the game see this touch before the next line changes it:
    // `down`, `move` and `up` in a row take three frames.
    context.world.frame();
    return std::nullopt;
}

Problem lift(SessionContext& context, const Args& args, std::int64_t finger) {
    auto& input = context.world.service<plat::TouchInput>();
    // `up2` takes no words and comes through here, lifting its finger where it is; `up` has a
    // position, which its check demands.
    if (args.empty()) {
        input.up(finger);
    } else {
        const auto screen = toScreen(context.world, *point(args));
        if (!screen) {
            return "there is no main camera to place world units on the screen (use px)";
        }
        input.up(finger, *screen);
    }
    context.world.frame();
    return std::nullopt;
}

Problem setBlocker(SessionContext& context, bool on) {
    plat::World& world = context.world;
    // Looked up afresh on each call, so a blocker that is no longer loaded is made anew by the
    // next `ui on`.
    plat::SceneObject* existing = nullptr;
    world.forEachLoadedObject([&](plat::SceneObject& o) {
        if (o.name() == kBlockerName && existing == nullptr) {
            existing = &o;
        }
    });
    // Repeating `ui on` or `ui off` changes nothing, so the command never adds a second blocker
    // beside a loaded one.
    if (on && existing == nullptr) {
        // Covers the whole screen, so it is under the pointer wherever the pointer is.
        auto& element = world.createObject(kBlockerName).addComponent<plat::UiElement>();
        element.anchor = {0.5f, 0.5f};
        element.size = plat::kDesignResolution;
    } else if (!on && existing != nullptr) {
        world.destroy(*existing);
    }
    return std::nullopt;
}

Problem writeJson(const std::filesystem::path& file, const nlohmann::json& json) {
    std::ofstream out(file);
    out << json.dump(2) << "\n";
    // A file that could not be opened leaves the stream in a failed state and the output above
    // does nothing, so this test reports that case too.
    if (!out) {
        return "cannot write " + file.string();
    }
    return std::nullopt;
}

plat::LocalAdNetwork* adNetwork(plat::World& world) {
    // Null both when no ad network is installed and when the installed one is of another type;
    // runAds turns either into a message.
    return dynamic_cast<plat::LocalAdNetwork*>(world.findService<plat::AdNetwork>());
}

// `ads interstitial ready|empty`, `ads rewarded ready|empty`, `ads reward`, `ads close`,
// `ads placeholders`, `ads fail CODE DESCRIPTION...`.
Problem checkAds(const Args& a) {
    const std::string what = a.empty() ? "" : a[0];
    const bool format = what == "interstitial" || what == "rewarded";
    if (format && a.size() == 2 && (a[1] == "ready" || a[1] == "empty")) {
        return std::nullopt;
    }
    if ((what == "reward" || what == "close" || what == "placeholders") && a.size() == 1) {
        return std::nullopt;
    }
    // The order of the tests matters: the size guards a[1], and the first number() guards the
    // dereference. Codes from -2147483647 to 2147483647 pass, so the cast to int in runAds cannot
    // overflow.
    if (what == "fail" && a.size() >= 3 && number(a[1]) &&
        isWhole(*number(a[1]), static_cast<double>(std::numeric_limits<int>::max()))) {
        return std::nullopt;
    }
    return "expected interstitial ready|empty, rewarded ready|empty, reward, close, placeholders, or fail "
           "CODE "
           "DESCRIPTION";
}

// The words from `from` on, as one text: names and descriptions may have spaces.
std::string restOfLine(const Args& a, std::size_t from) {
    std::string text;
    for (std::size_t i = from; i < a.size(); ++i) {
        // For the words `fail 12 No ad today` and `from` 2 the result is "No ad today"; the space
        // goes before each word but the first.
        text += (i == from ? "" : " ") + a[i];
    }
    return text;
}

// Relies on checkAds: a[0] and a[1] are read without size tests, and the last branch takes
// whatever is left to be `fail`.
Problem runAds(SessionContext& c, const Args& a) {
    plat::LocalAdNetwork* ads = adNetwork(c.world);
    if (ads == nullptr) {
        return "this run has no local ad network";
    }
    if (a[0] == "interstitial" && a[1] == "ready") {
        ads->setInterstitialFill(1.0);
        ads->makeInterstitialReady();
    } else if (a[0] == "interstitial") {
        ads->emptyInterstitials();
    } else if (a[0] == "rewarded") {
        ads->setRewardedAvailable(a[1] == "ready");
    } else if (a[0] == "reward") {
        ads->grantReward();
    } else if (a[0] == "close") {
        ads->closeShowingAd();
    } else if (a[0] == "placeholders") {
        ads->drawAlways();
    } else {
        ads->failNextShow({static_cast<int>(*number(a[1])), restOfLine(a, 2)});
    }
    return std::nullopt;
}

Problem setting(SessionContext& c, const std::string& which, bool on) {
    plat::EngineSettings& settings = c.world.settings();
    if (which == "network") {
        // The script's word overrides what the machine reports from now on.
        if (auto* monitor = c.world.findService<plat::ReachabilityMonitor>()) {
            monitor->hold();
        }
        settings.reachability =
            on ? plat::Reachability::ViaLocalAreaNetwork : plat::Reachability::NotReachable;
    } else {
        // Any name but "network" lands here; the table passes only "editor".
        settings.developmentEditor = on;
    }
    return std::nullopt;
}

Problem noArguments(const Args& a) {
    return expectCount(a, 0, "no arguments");
}

Problem clickControl(SessionContext& c, const Args& a) {
    // So that controls named with spaces ("Level 3") can be clicked.
    const std::string name = restOfLine(a, 0);
    auto& events = c.world.service<plat::EventSystem>();
    // The reason a click cannot be made is asked for first, so a refused click returns that text
    // and runs no frame. An empty text means there is no problem.
    if (const std::string problem = events.clickProblem(name); !problem.empty()) {
        return problem;
    }
    events.click(name);
    c.world.frame();
    return std::nullopt;
}

Problem checkKey(const Args& a) {
    if (a.empty()) {
        return "expected the name of a key (Escape, AC Back, Ctrl+Q, ...)";
    }
    // Parsed here just to test the name; pressKey parses the same text again and dereferences the
    // result.
    if (!plat::KeyChord::parse(restOfLine(a, 0))) {
        return "there is no key named " + plat::Excerpt::quoted(restOfLine(a, 0));
    }
    return std::nullopt;
}

Problem pressKey(SessionContext& c, const Args& a) {
    // Key names may have spaces ("AC Back").
    c.world.service<plat::KeyInput>().press(*plat::KeyChord::parse(restOfLine(a, 0)));
    c.world.frame();
    return std::nullopt;
}

// `run` may assume that `check` accepted the same words, so a change to what one of them takes has
// to be matched in the other.
struct Command {
    std::function<Problem(const Args&)> check;
    std::function<Problem(SessionContext&, const Args&)> run;
};

const std::map<std::string, Command>& commands() {
    // Built on the first call and shared by the later ones.
    static const std::map<std::string, Command> table = {
        {"frames",
         {[](const Args& a) { return expectNonNegative(a, true, "a whole number of frames"); },
          [](SessionContext& c, const Args& a) -> Problem {
              // `frames 0` runs no frame. The check capped the count at 2^53, which fits a long
              // long.
              for (long long n = static_cast<long long>(*number(a[0])); n > 0; --n) {
                  c.world.frame();
              }
              return std::nullopt;
          }}},
        {"wait",
         {[](const Args& a) { return expectNonNegative(a, false, "a number of seconds"); },
          [](SessionContext& c, const Args& a) -> Problem {
              const double until = c.world.time().time + *number(a[0]);
              // The margin absorbs rounding in the summed frame times. For `wait 0.5` at time 2.0
              // the target is 2.5, and a frame that ends at 2.49999995 finishes the wait, where an
              // exact comparison would run one more.
              while (c.world.time().time + 1e-7 < until) {
                  c.world.frame();
              }
              return std::nullopt;
          }}},
        {"down",
         {expectPoint, [](SessionContext& c, const Args& a) { return touch(c, a, kFirstFinger, true); }}},
        {"move",
         {expectPoint, [](SessionContext& c, const Args& a) { return touch(c, a, kFirstFinger, false); }}},
        {"up", {expectPoint, [](SessionContext& c, const Args& a) { return lift(c, a, kFirstFinger); }}},
        {"down2",
         {expectPoint, [](SessionContext& c, const Args& a) { return touch(c, a, kSecondFinger, true); }}},
        {"up2", {noArguments, [](SessionContext& c, const Args& a) { return lift(c, a, kSecondFinger); }}},
        {"cancel",
         {noArguments,
          [](SessionContext& c, const Args&) -> Problem {
              c.world.service<plat::TouchInput>().cancel(kFirstFinger);
              c.world.frame();
              return std::nullopt;
          }}},
        {"ads", {checkAds, runAds}},
        {"network",
         {expectSwitch,
          [](SessionContext& c, const Args& a) { return setting(c, "network", a[0] == "on"); }}},
        {"editor",
         {expectSwitch, [](SessionContext& c, const Args& a) { return setting(c, "editor", a[0] == "on"); }}},
        {"pause",
         {noArguments,
          [](SessionContext& c, const Args&) -> Problem {
              // Runs no frame itself, unlike the input commands: the lines that follow decide how
              // many frames pass while paused.
              c.world.setAppPaused(true);
              return std::nullopt;
          }}},
        {"resume",
         {noArguments,
          [](SessionContext& c, const Args&) -> Problem {
              c.world.setAppPaused(false);
              return std::nullopt;
          }}},
        {"click",
         {[](const Args& a) { return a.empty() ? Problem("expected the name of a control") : std::nullopt; },
          clickControl}},
        {"key", {checkKey, pressKey}},
        {"ui", {expectSwitch, [](SessionContext& c, const Args& a) { return setBlocker(c, a[0] == "on"); }}},
        {"dump",
         {[](const Args& a) { return expectCount(a, 1, "a file name"); },
          [](SessionContext& c, const Args& a) { return writeJson(resolve(c, a[0]), c.dumpState()); }}},
        {"screenshot",
         {[](const Args& a) { return expectCount(a, 1, "a file name"); },
          [](SessionContext& c, const Args& a) -> Problem {
              // Draws the state as it stands; game time does not move.
              auto& renderer = c.world.service<plat::Renderer>();
              // Drawn afresh so that the picture includes changes from lines that ran no frame,
              // such as `ui on`.
              renderer.renderFrame();
              if (!renderer.saveScreenshot(resolve(c, a[0]))) {
                  return "cannot write the screenshot " + resolve(c, a[0]).string();
              }
              return std::nullopt;
          }}},
    };
    return table;
}

} // namespace

std::optional<std::string> ScriptCommands::check(const ScriptLine& line) {
    auto it = commands().find(line.command);
    if (it == commands().end()) {
        return "unknown command " + plat::Excerpt::quoted(line.command);
    }
    if (auto problem = it->second.check(line.args)) {
        // The command's name leads the message, as in `up2: expected no arguments`.
        return line.command + ": " + *problem;
    }
    return std::nullopt;
}

std::optional<std::string> ScriptCommands::run(const ScriptLine& line, SessionContext& context) {
    // at() throws std::out_of_range for a name that is not in the table, one more reason why check
    // has to come first.
    return commands().at(line.command).run(context, line.args);
}

} // namespace app
