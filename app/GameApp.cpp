#include "app/GameApp.h"

#include "app/DataStores.h"
#include "app/PlatformServices.h"
#include "app/ScriptParser.h"
#include "app/ScriptRunner.h"
#include "app/StateDump.h"
#include "app/ToolboxDemo.h"

#include "game/GameManager.h"
#include "game/GameScenes.h"
#include "platform/audio/AudioOutput.h"
#include "platform/engine/BrowserFrames.h"
#include "platform/engine/Counted.h"
#include "platform/engine/DataFile.h"
#include "platform/engine/DebugLog.h"
#include "platform/engine/ReachabilityMonitor.h"
#include "platform/feedback/Haptics.h"
#include "platform/input/KeyInput.h"
#include "platform/input/TouchInput.h"
#include "platform/render/Renderer.h"
#include "tools/levels/AutoPlay.h"
#include "tools/levels/LevelEditor.h"

#include <SDL.h>

#include <algorithm>
#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <iostream>

namespace app {

namespace {

void fail(const std::string& message) {
    std::cerr << "kyrron: " << message << "\n";
}

// Ctrl+Q quits as the window's close button does: the loop ends and the stores are committed.
void quitOnShortcut(plat::World& world) {
    auto& keys = world.require<plat::KeyInput>();
    const plat::KeyChord quit{SDL_SCANCODE_Q, plat::KeyChord::Ctrl};
    // Registered after the key service's own hook, so it sees this frame's presses.
    world.addFrameHook(plat::FramePhase::Events, [&world, &keys, quit] {
        if (keys.pressed(quit)) {
            world.requestQuit();
        }
    });
}

} // namespace

GameApp::GameApp(AppOptions options) : options_(std::move(options)) {}

GameApp::~GameApp() {
    // The stats hook into the world; the world goes next (its objects point into the assets),
    // then the assets.
    stats_.reset();
    world_.reset();
    assets_.reset();
}

// A variable that is set but empty counts as unset. XDG_DATA_HOME=/data gives /data/kyrron;
// without it the folder goes under HOME, and without either under the current directory.
std::filesystem::path GameApp::defaultDataDir() {
    if (const char* xdg = std::getenv("XDG_DATA_HOME"); xdg != nullptr && *xdg != '\0') {
        return std::filesystem::path(xdg) / "kyrron";
    }
    if (const char* home = std::getenv("HOME"); home != nullptr && *home != '\0') {
        return std::filesystem::path(home) / ".local" / "share" / "kyrron";
    }
    return std::filesystem::current_path() / "kyrron-data";
}

bool GameApp::prepare() {
    if (options_.culture) {
        Culture::setCurrent(*options_.culture);
    }
    dataDir_ = options_.dataDir.value_or(defaultDataDir());
    contentDir_ = options_.contentDir.value_or(KYRRON_SOURCE_CONTENT_DIR);
    if (!lockDataDir()) {
        return false;
    }
    openLog();
    if (!std::filesystem::is_directory(contentDir_)) {
        fail("the content folder " + contentDir_.string() + " does not exist (see --content)");
        return false;
    }
    std::unique_ptr<plat::Clock> clock;
    if (options_.headless) {
        clock = std::make_unique<plat::FixedStepClock>();
    } else {
        clock = std::make_unique<plat::RealClock>();
    }
    assets_ = std::make_unique<plat::AssetStore>(contentDir_);
    world_ = std::make_unique<plat::World>(std::move(clock));
    return true;
}

bool GameApp::installServices() {
    DataStores::install(*world_, dataDir_);
    DataStores::guard(*world_, *dataDirLock_);
    quitOnShortcut(*world_);
    if (auto problem = PlatformServices::install(*world_, options_, dataDir_)) {
        fail(*problem);
        return false;
    }
    return true;
}

// A folder that cannot be made or locked is played in all the same: the stores keep the progress in
// memory and say so. Only another game on the folder stops this one.
bool GameApp::lockDataDir() {
    std::error_code error;
    std::filesystem::create_directories(dataDir_, error);
    if (error) {
        startNotices_.push_back("The data directory " + dataDir_.string() + " cannot be made (" +
                                error.message() + "): playing on, progress is kept in memory");
    }
    auto lock = DataDirLock::acquire(dataDir_);
    if (auto* problem = std::get_if<std::string>(&lock)) {
        fail(*problem);
        return false;
    }
    dataDirLock_.emplace(std::move(std::get<DataDirLock>(lock)));
    if (!dataDirLock_->notice().empty()) {
        startNotices_.push_back(dataDirLock_->notice());
    }
    return true;
}

// The services log every step and notification: a terminal sees that only when asked for. A log
// that cannot be written leaves the game without one, said once on stderr.
void GameApp::openLog() {
    const std::filesystem::path file = options_.logFile.value_or(dataDir_ / "kyrron.log");
    auto& log = plat::DebugLog::instance();
    log.setEchoToStderr(options_.verbose);
    if (!options_.logFile) {
        if (auto cleared = plat::DataFile::clear(file)) {
            startNotices_.push_back(std::move(*cleared));
        }
    }
    if (!log.setFile(file)) {
        fail("cannot write the log file " + file.string() + " (" + std::strerror(errno) +
             "): playing on without it");
    }
    for (const std::string& notice : startNotices_) {
        plat::logLine(notice);
    }
}

// Needs the renderer first, as its texture cache is passed in. Only ContentError is turned into a
// message here; other exceptions pass through to the caller.
bool GameApp::loadContent(plat::TextureCache* textures) {
    try {
        content_.emplace(Kyrron::GameContent::load(*assets_, textures));
        if (options_.demo) {
            ToolboxDemo::registerScene(*world_, *assets_);
        }
    } catch (const plat::ContentError& e) {
        fail(std::string("broken content: ") + e.what());
        return false;
    }
    // The editor's scene is handed the loaded content, so it can only be registered after the load
    // above.
    if (options_.edit) {
        Kyrron::LevelEditor::registerScene(*world_, {*content_, textures, *options_.edit});
    }
    // The callback copies the configuration but keeps a plain pointer to the content, so content_
    // must stay in place for as long as the world may call it. The game's scenes are registered in
    // demo and editor runs too; firstScene decides which one opens.
    Kyrron::GameScenes::registerAll(*world_, *content_,
                                    [config = PlatformServices::config(options_),
                                     autoplay = options_.autoplay, content = &*content_](plat::World& w) {
                                        Vyn::buildServices(w, config);
                                        // Autoplay goes in after buildServices has set up the same
                                        // world.
                                        if (autoplay) {
                                            Kyrron::AutoPlay::install(w, content->currentChooseLevel,
                                                                      content->levels);
                                        }
                                    });
    stopOnBrokenTemplate();
    return true;
}

// Level templates are read when first needed: a broken one ends the run as broken content found
// at start-up does, at the start of the frame after it was found.
void GameApp::stopOnBrokenTemplate() {
    world_->addFrameHook(plat::FramePhase::Events, [this] {
        const std::optional<std::string>& broken = content_->levels.brokenTemplate();
        // The hook runs every frame and the template stays broken, so the flag keeps the message
        // to one. It also makes run return 1 when the session itself ended with 0.
        if (broken && !contentBroken_) {
            contentBroken_ = true;
            fail("broken content: " + *broken);
            world_->requestQuit();
        }
    });
}

int GameApp::run() {
    const int status = options_.headless ? runHeadless() : runWindow();
    // Destroying the stats closes the last frame and writes the summary, here after the
    // preferences have been committed.
    stats_.reset();
    return contentBroken_ ? 1 : status;
}

// Returns true when no stats were asked for, as there is nothing to fail. If the file cannot be
// written, the constructor throws before it adds its hook, so nothing is left behind in the world.
bool GameApp::startStats(const plat::Renderer& renderer) {
    if (!options_.statsFile) {
        return true;
    }
    try {
        stats_ = std::make_unique<FrameStats>(*world_, renderer, *options_.statsFile);
    } catch (const std::runtime_error& e) {
        fail(e.what());
        return false;
    }
    return true;
}

// The order of the tests does not matter for parsed options, since checkCombination refuses --edit
// together with --demo.
const char* GameApp::firstScene() const {
    if (options_.edit) {
        return Kyrron::LevelEditor::kScene;
    }
    return options_.demo ? ToolboxDemo::kScene : Kyrron::GameScenes::kStartScene;
}

bool GameApp::applyStartLevel() {
    if (options_.edit && *options_.edit > content_->levels.count() + 1) {
        fail("--edit " + std::to_string(*options_.edit) + ": the game has " +
             plat::counted(content_->levels.count(), "level") + " (one past the last makes a new one)");
        return false;
    }
    if (!options_.level) {
        return true;
    }
    const int level = *options_.level;
    if (level > content_->levels.count()) {
        fail("--level " + std::to_string(level) + ": the game has " +
             plat::counted(content_->levels.count(), "level"));
        return false;
    }
    // Played, not saved: a look at level 50 leaves a new player's progress as it was.
    content_->store.getOrAdd<plat::ObservableInt>(Kyrron::GameManager::kStartLevel).setValue(level);
    return true;
}

std::optional<int> GameApp::startHeadless() {
    if (!prepare() || !installServices()) {
        return 1;
    }
    world_->setRenderEveryFrame(false);
    plat::RendererSettings settings{.contentDir = contentDir_};
    settings.pictureSize = options_.windowSize.value_or(settings.pictureSize);
    auto& renderer = world_->installService(std::make_unique<plat::Renderer>(*world_, settings));
    if (!startStats(renderer) || !loadContent(&renderer.textures())) {
        return 1;
    }
    if (!applyStartLevel()) {
        return 2;
    }
    world_->loadSceneNow(firstScene());
    return std::nullopt;
}

int GameApp::runHeadless() {
    if (const std::optional<int> failed = startHeadless()) {
        return *failed;
    }
    return commitStores(options_.script ? runScript(*options_.script)
                                        : runFrames(options_.frames.value_or(0)));
}

// The last save point: progress that still cannot be written is said on stderr and in the exit
// status, never lost without a word.
int GameApp::commitStores(int status) {
    const std::optional<std::string> lost = DataStores::commit(*world_);
    if (!lost) {
        return status;
    }
    plat::logLine(*lost);
    fail(*lost);
    return status == 0 ? kProgressNotSaved : status;
}

int GameApp::runFrames(long long frames) {
    // A quit request ends the run early and still counts as success.
    for (long long i = 0; i < frames && !world_->quitRequested(); ++i) {
        world_->frame();
    }
    return 0;
}

int GameApp::runScript(const std::filesystem::path& file) {
    // The whole file is parsed before the first command runs, so a script that cannot be loaded
    // gives 2 with nothing played. A command that fails while running gives 1 and stops the script
    // there.
    auto parsed = ScriptParser::load(file);
    if (auto* error = std::get_if<ScriptError>(&parsed)) {
        fail(file.string() + ": " + error->message);
        return 2;
    }
    const SessionScript& lines = std::get<SessionScript>(parsed);
    if (!options_.headless) {
        // A window keeps its frames (a read-back each) only for a script that saves pictures.
        world_->require<plat::Renderer>().setKeepFrames(
            std::any_of(lines.begin(), lines.end(), [](const ScriptLine& line) {
                return std::holds_alternative<Screenshot>(line.command);
            }));
    }
    // The runner gets a function, not a finished dump, so the state is captured at the moment it
    // is asked for.
    ScriptRunner runner(*world_, [this] { return StateDump::capture(*world_, *content_); });
    for (const ScriptLine& line : lines) {
        // A quit (`key Ctrl+Q`) ends the session as it ends a window run.
        if (world_->quitRequested()) {
            break;
        }
        if (auto problem = runner.run(line.command)) {
            fail(file.string() + ": line " + std::to_string(line.number) + ": " + *problem);
            return 1;
        }
    }
    return 0;
}

int GameApp::runWindow() {
#ifdef __EMSCRIPTEN__
    std::vector<StartStep> steps = windowStart();
    steps.emplace_back([this] { return std::optional<int>(playWindow()); });
    plat::BrowserFrames::runInTasks(std::move(steps), [](int status) {
        if (status != 0) {
            fail("the game did not start (status " + std::to_string(status) + ")");
        }
    });
    return 0;
#else
    for (const StartStep& step : windowStart()) {
        if (const std::optional<int> failed = step()) {
            return *failed;
        }
    }
    return playWindow();
#endif
}

// A session script, or play (in the browser build, the page's animation frames from here on).
int GameApp::playWindow() {
    const int status = options_.script ? scriptInWindow() : playInWindow(*renderer_);
    // The last frame ends here: what follows is the exit, which the stats file's time marks.
    stats_.reset();
    return commitStores(status);
}

// Each step returns the exit status when the run ends there; the browser build runs one step per
// task of the page, which paints and answers input between them.
std::vector<GameApp::StartStep> GameApp::windowStart() {
    const auto unless = [](bool ok, int status) { return ok ? std::nullopt : std::optional<int>(status); };
    // The video subsystem is left to the renderer, which holds its own reference.
    const auto quitVideoUnless = [unless](bool ok) {
        if (!ok) {
            SDL_QuitSubSystem(SDL_INIT_VIDEO);
        }
        return unless(ok, 1);
    };
    return {
        // The display is looked for before the data folder is touched, so that a run without one
        // leaves the last run's log as it was.
        [unless] { return unless(openVideo(), 1); },
        [this, quitVideoUnless] { return quitVideoUnless(prepare()); },
        [this, quitVideoUnless] { return quitVideoUnless(installServices()); },
        [this, unless] {
            renderer_ = openWindow();
            SDL_QuitSubSystem(SDL_INIT_VIDEO);
            return unless(renderer_ != nullptr && startStats(*renderer_), 1);
        },
        [this, unless] { return unless(loadContent(&renderer_->textures()), 1); },
        [this]() -> std::optional<int> {
            if (!applyStartLevel()) {
                return 2;
            }
            // A window run is a real device: its network comes and goes. Headless runs stay
            // reachable unless their script says otherwise, so they give the same outputs on every
            // machine.
            world_->installService(std::make_unique<plat::ReachabilityMonitor>(*world_));
            openAudio();
            return std::nullopt;
        },
        [this]() -> std::optional<int> {
            world_->loadSceneNow(firstScene());
            return std::nullopt;
        },
    };
}

bool GameApp::openVideo() {
#ifndef __EMSCRIPTEN__
    // Probing loads the video drivers one by one, and the Wayland client prints a complaint of
    // its own where no session is set up: with no display named and no driver asked for, there
    // is nothing to probe.
    if (std::getenv("DISPLAY") == nullptr && std::getenv("WAYLAND_DISPLAY") == nullptr &&
        std::getenv("SDL_VIDEODRIVER") == nullptr) {
        fail("no display is available (neither DISPLAY nor WAYLAND_DISPLAY is set); run with --headless to "
             "play without a window (see --help)");
        return false;
    }
#endif
    SDL_SetHint(SDL_HINT_TOUCH_MOUSE_EVENTS, "0");
    const bool videoUp = SDL_InitSubSystem(SDL_INIT_VIDEO) == 0;
    const std::string driver =
        videoUp && SDL_GetCurrentVideoDriver() != nullptr ? SDL_GetCurrentVideoDriver() : "";
    if (!videoUp || driver == "offscreen" || driver == "dummy") {
        fail("no display is available (" +
             (videoUp ? "video driver \"" + driver + "\"" : std::string(SDL_GetError())) +
             "); run with --headless to play without a window (see --help)");
        if (videoUp) {
            SDL_QuitSubSystem(SDL_INIT_VIDEO);
        }
        return false;
    }
    return true;
}

plat::Renderer* GameApp::openWindow() {
    plat::RendererSettings settings{
        .target = plat::RenderTarget::Window, .backend = options_.renderer, .contentDir = contentDir_};
    settings.windowSize = options_.windowSize.value_or(settings.windowSize);
    plat::Renderer* renderer = nullptr;
    try {
        renderer = &world_->installService(std::make_unique<plat::Renderer>(*world_, settings));
    } catch (const std::runtime_error& e) {
        fail(std::string("cannot open the game window: ") + e.what());
    }
    return renderer;
}

int GameApp::playInWindow([[maybe_unused]] const plat::Renderer& renderer) {
#ifdef __EMSCRIPTEN__
    // The page's animation frames run the game from here on; a hidden page is a paused app.
    plat::BrowserFrames::start(*world_, [this] {
        pumpEvents();
        world_->frame();
    });
    return 0;
#endif
    // Counts presented frames, not turns of the loop, so a frame that drew nothing new does not
    // use up --frames. With --frames 0 the loop is never entered.
    const auto framesDone = [&] { return options_.frames && renderer.presentedFrames() >= *options_.frames; };
    while (!world_->quitRequested() && !framesDone()) {
        // Comes before the pause test because the event that ends a pause is read here. The wait
        // below is given no event to fill, so SDL leaves what arrives in the queue for this call.
        pumpEvents();
        if (world_->appPaused()) {
            // Minimised: wait for the window to come back without spinning a core.
            SDL_WaitEventTimeout(nullptr, 100);
            pacer_.restart();
            continue;
        }
        world_->frame();
        applyScreenSleep();
        // The test is repeated to leave out a useless sleep after the last frame.
        if (!framesDone()) {
            pacer_.wait();
        }
    }
    return 0;
}

// The script advances the frames itself; the window's events and pace come with each frame.
int GameApp::scriptInWindow() {
    // runScript makes the frames run, so there is no loop here to pace them: the wait and the
    // event reading are hooked into the start of each frame.
    const int hook = world_->addFrameHook(plat::FramePhase::Events, [this] {
        pacer_.wait();
        pumpEvents();
        applyScreenSleep();
    });
    const int status = runScript(*options_.script);
    // Taken out once the script is over, so that later frames would not wait or read events
    // through it.
    world_->removeFrameHook(hook);
    return status;
}

void GameApp::openAudio() {
    if (!options_.noSound) {
        if (const auto problem = plat::AudioOutput::installDevice(*world_)) {
            fail("no sound device (" + *problem + "): playing on silently");
        }
    }
    world_->require<plat::Haptics>().useDevices();
}

void GameApp::applyScreenSleep() {
    const bool neverSleep = world_->settings().screenSleepTimeout == plat::EngineSettings::kScreenNeverSleeps;
    // The right side is true when the screen saver is off, so equal sides mean SDL is already in
    // the wanted state. If the game wants no sleep and the saver is on, true == false fails and it
    // is turned off. This runs every frame, so usually it returns here.
    if (neverSleep == (SDL_IsScreenSaverEnabled() == SDL_FALSE)) {
        return;
    }
    if (neverSleep) {
        SDL_DisableScreenSaver();
    } else {
        SDL_EnableScreenSaver();
    }
}

void GameApp::pumpEvents() {
    auto& touches = world_->require<plat::TouchInput>();
    auto& keys = world_->require<plat::KeyInput>();
    SDL_Event event;
    // Empties the queue, so the next frame sees all the input that has arrived.
    while (SDL_PollEvent(&event) != 0) {
        if (event.type == SDL_QUIT) {
            world_->requestQuit();
        } else if (event.type == SDL_WINDOWEVENT) {
            const auto what = event.window.event;
            // The tests of appPaused pass on changes only: a window that is shown while the app is
            // running, as when it first opens, causes no resume. Pausing also makes the
            // preferences save, through the listener in DataStores.
            if (what == SDL_WINDOWEVENT_MINIMIZED && !world_->appPaused()) {
                world_->setAppPaused(true);
            } else if ((what == SDL_WINDOWEVENT_RESTORED || what == SDL_WINDOWEVENT_SHOWN) &&
                       world_->appPaused()) {
                world_->setAppPaused(false);
            }
        } else if (!keys.handleSdlEvent(event)) {
            // The keys are offered an event first; touches get just what the key service did not
            // take.
            touches.handleSdlEvent(event);
        }
    }
}

} // namespace app
