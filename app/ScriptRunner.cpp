/*
 * Carries out one script command at a time: run() hands the command to a visitor, which turns it
 * into calls on the world. Touches, clicks and key presses are each followed by one frame, so the
 * game handles that input before the next command arrives. The other commands, apart from those
 * that let time pass, change or record state without running a frame. An empty result means
 * success, and text says why the command could not be done.
 */
#include "app/ScriptRunner.h"

#include "platform/ads/LocalAdNetwork.h"
#include "platform/engine/ReachabilityMonitor.h"
#include "platform/engine/World.h"
#include "platform/input/TouchInput.h"
#include "platform/render/Camera.h"
#include "platform/render/DesignResolution.h"
#include "platform/render/Renderer.h"
#include "platform/ui/EventSystem.h"
#include "platform/ui/UiElement.h"

#include <fstream>

namespace app {

namespace {

using Problem = std::optional<std::string>;

// The blocker is found again by this name, since nothing keeps a pointer to it between commands.
constexpr const char* kBlockerName = "Script UI blocker";

constexpr const char* kNoCamera = "there is no main camera to place world units on the screen (use px)";

// The enum value itself is the touch id, so the down, move and up of one finger all reach the same
// touch.
std::int64_t touchId(Finger finger) {
    return static_cast<std::int64_t>(finger);
}

// One command's effect on the world: a case for every command, or std::visit does not compile.
class Step {
public:
    // Both arguments are kept as references, so a Step must not outlive them; run() builds one for
    // a single visit.
    Step(plat::World& world, const std::function<nlohmann::json()>& dumpState)
        : world_(world), dumpState_(dumpState) {}

    Problem operator()(const Frames& command) const {
        // A count of zero or less runs no frame and still succeeds.
        for (std::int64_t n = command.count; n > 0; --n) {
            world_.frame();
        }
        return std::nullopt;
    }

    // Runs whole frames until the target time is reached, so it may overshoot: from time 0 with
    // frames of 0.02 s, a wait of 0.05 s ends at 0.06. It relies on frame() moving the time
    // forward.
    Problem operator()(const Wait& command) const {
        const double until = world_.time().time + command.seconds;
        // The small tolerance absorbs rounding in the summed frame times. Without it, a sum that
        // lands a hair under the target would cost one more frame.
        while (world_.time().time + 1e-7 < until) {
            world_.frame();
        }
        return std::nullopt;
    }

    Problem operator()(const FingerDown& command) const { return touch(command.finger, command.at, true); }

    Problem operator()(const FingerMove& command) const { return touch(Finger::First, command.at, false); }

    // The position is optional. With none given the finger is lifted by id alone, which needs no
    // camera even if the earlier touches were in world units.
    Problem operator()(const FingerUp& command) const {
        if (!command.at) {
            touches().up(touchId(command.finger));
        } else if (const auto screen = toScreen(*command.at)) {
            touches().up(touchId(command.finger), *screen);
        } else {
            // Returns before the frame, so the finger is still down and time has not moved.
            return kNoCamera;
        }
        world_.frame();
        return std::nullopt;
    }

    Problem operator()(const TouchCancel&) const {
        touches().cancel(touchId(Finger::First));
        world_.frame();
        return std::nullopt;
    }

    Problem operator()(const Click& command) const {
        auto& events = world_.require<plat::EventSystem>();
        // An empty string means the control can be clicked. Any other answer goes back as the
        // failure, before a click is sent or a frame runs.
        if (const std::string problem = events.clickProblem(command.control); !problem.empty()) {
            return problem;
        }
        events.click(command.control);
        world_.frame();
        return std::nullopt;
    }

    Problem operator()(const PressKey& command) const {
        world_.require<plat::KeyInput>().press(command.chord);
        world_.frame();
        return std::nullopt;
    }

    // Repeating a command is harmless: On with a blocker present adds no second one, and Off
    // without one does nothing.
    Problem operator()(UiBlocker command) const {
        plat::SceneObject* existing = nullptr;
        // Only remembers the first match; creating or destroying waits until the walk over the
        // objects has ended.
        world_.forEachLoadedObject([&](plat::SceneObject& o) {
            if (o.name() == kBlockerName && existing == nullptr) {
                existing = &o;
            }
        });
        if (command == UiBlocker::On && existing == nullptr) {
            // Covers the whole screen, so it is under the pointer wherever the pointer is.
            auto& element = world_.createObject(kBlockerName).addComponent<plat::UiElement>();
            element.anchor = {0.5f, 0.5f};
            element.size = plat::kDesignResolution;
        } else if (command == UiBlocker::Off && existing != nullptr) {
            world_.destroy(*existing);
        }
        return std::nullopt;
    }

    // Replaces the contents of an existing file. The state is captured at the moment of the
    // command, with no frame run first.
    Problem operator()(const Dump& command) const {
        std::ofstream out(command.file);
        out << dumpState_().dump(2) << "\n";
        // A failed open leaves the stream in its failed state through the write, so this one check
        // covers opening too.
        if (!out) {
            return "cannot write " + command.file.string();
        }
        return std::nullopt;
    }

    Problem operator()(const Screenshot& command) const {
        // Draws the state as it stands; game time does not move.
        auto& renderer = world_.require<plat::Renderer>();
        renderer.renderFrame();
        if (!renderer.saveScreenshot(command.file)) {
            return "cannot write the screenshot " + command.file.string();
        }
        return std::nullopt;
    }

    Problem operator()(AdsInterstitial command) const {
        return withAds([&](plat::LocalAdNetwork& ads) {
            // Ready sets the fill before asking for an interstitial. The other choice only empties
            // the stock and leaves the fill as it was.
            if (command == AdsInterstitial::Ready) {
                ads.setInterstitialFill(1.0);
                ads.makeInterstitialReady();
            } else {
                ads.emptyInterstitials();
            }
        });
    }

    Problem operator()(AdsRewarded command) const {
        return withAds(
            [&](plat::LocalAdNetwork& ads) { ads.setRewardedAvailable(command == AdsRewarded::Ready); });
    }

    Problem operator()(const AdsReward&) const {
        return withAds([](plat::LocalAdNetwork& ads) { ads.grantReward(); });
    }

    Problem operator()(const AdsClose&) const {
        return withAds([](plat::LocalAdNetwork& ads) { ads.closeShowingAd(); });
    }

    Problem operator()(const AdsPlaceholders&) const {
        return withAds([](plat::LocalAdNetwork& ads) { ads.drawAlways(); });
    }

    Problem operator()(const AdsFail& command) const {
        return withAds([&](plat::LocalAdNetwork& ads) {
            ads.failNextShow({command.code, command.description});
        });
    }

    Problem operator()(Network command) const {
        // The script's word overrides what the machine reports from now on. Only window runs
        // watch the machine's network; headless, there is no monitor to hold.
        if (auto* monitor = world_.ifInstalled<plat::ReachabilityMonitor>()) {
            monitor->hold();
        }
        // The command knows just on and off, so on is always given as a local network connection.
        world_.settings().reachability = command == Network::On ? plat::Reachability::ViaLocalAreaNetwork
                                                                : plat::Reachability::NotReachable;
        return std::nullopt;
    }

    Problem operator()(Editor command) const {
        world_.settings().developmentEditor = command == Editor::On;
        return std::nullopt;
    }

    Problem operator()(const Pause&) const {
        world_.setAppPaused(true);
        return std::nullopt;
    }

    Problem operator()(const Resume&) const {
        world_.setAppPaused(false);
        return std::nullopt;
    }

private:
    // Pixel positions pass through unchanged. World positions are projected from the z = 0 plane
    // through the main camera, looked up afresh on each call, and the depth is dropped. Empty
    // means a world position met no main camera.
    std::optional<glm::vec2> toScreen(const Position& at) const {
        if (at.pixels) {
            return glm::vec2(at.x, at.y);
        }
        plat::Camera* camera = plat::Camera::mainCamera(world_);
        if (camera == nullptr) {
            return std::nullopt;
        }
        const glm::vec3 screen = camera->worldToScreen({at.x, at.y, 0.0});
        return glm::vec2(screen.x, screen.y);
    }

    // Shared by down and move. The position is resolved before the input is touched, so a failure
    // changes neither the finger nor the time.
    Problem touch(Finger finger, const Position& at, bool down) const {
        const auto screen = toScreen(at);
        if (!screen) {
            return kNoCamera;
        }
        if (down) {
            touches().down(touchId(finger), *screen);
        } else {
            touches().move(touchId(finger), *screen);
        }
        // One frame per event keeps two moves in a row from falling into the same frame.
        world_.frame();
        return std::nullopt;
    }

    // What the local ad network does; a run without one cannot play its outcomes.
    Problem withAds(const std::function<void(plat::LocalAdNetwork&)>& act) const {
        // The cast gives null both when no ad network is installed and when the installed one is
        // of another kind, so one check serves both cases.
        auto* ads = dynamic_cast<plat::LocalAdNetwork*>(world_.ifInstalled<plat::AdNetwork>());
        if (ads == nullptr) {
            return "this run has no local ad network";
        }
        // Called before withAds returns, so the callers' lambdas may capture their command by
        // reference.
        act(*ads);
        return std::nullopt;
    }

    plat::TouchInput& touches() const { return world_.require<plat::TouchInput>(); }

    plat::World& world_;
    const std::function<nlohmann::json()>& dumpState_;
};

} // namespace

// The world is only referenced and must outlive the runner; the function is moved in and owned
// here.
ScriptRunner::ScriptRunner(plat::World& world, std::function<nlohmann::json()> dumpState)
    : world_(world), dumpState_(std::move(dumpState)) {}

// A fresh Step serves each command, so whatever must last from one command to the next has to live
// in the world.
std::optional<std::string> ScriptRunner::run(const ScriptCommand& command) {
    return std::visit(Step(world_, dumpState_), command);
}

} // namespace app
