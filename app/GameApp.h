#pragma once
// One run of the game: resolves the data and content folders, opens the stores, reads the
// content, assembles the scenes, then runs in a window or headless.
#include "app/CommandLine.h"
#include "app/DataDirLock.h"
#include "app/FramePacer.h"
#include "app/FrameStats.h"
#include "game/GameContent.h"
#include "platform/engine/AssetStore.h"
#include "platform/engine/BrowserFrames.h"
#include "platform/engine/World.h"

#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace plat {
class Renderer;
class TextureCache;
} // namespace plat

namespace app {

class GameApp {
public:
    explicit GameApp(AppOptions options);
    ~GameApp();

    // The process exit status: 0 done, 1 a runtime or content failure, 2 a bad script,
    // kProgressNotSaved when the run ended with progress that no store would take.
    int run();
    static constexpr int kProgressNotSaved = 3;
    // A headless run made ready for its first frame (stores, content, the start scene), for a
    // caller that drives the frames itself; the exit status when that fails.
    std::optional<int> startHeadless();

    plat::World& world() { return *world_; }
    const Kyrron::GameContent& content() const { return *content_; }
    bool hasContent() const { return content_.has_value(); }

    static std::filesystem::path defaultDataDir();

private:
    // The data folder, its log and the world; then the stores and the platform's services.
    bool prepare();
    bool installServices();
    bool lockDataDir();
    void openLog();
    bool loadContent(plat::TextureCache* textures);
    void stopOnBrokenTemplate();
    int runWindow();
    using StartStep = plat::BrowserFrames::Step;
    std::vector<StartStep> windowStart();
    int playWindow();
    static bool openVideo();
    plat::Renderer* openWindow();
    int playInWindow(const plat::Renderer& renderer);
    int scriptInWindow();
    bool startStats(const plat::Renderer& renderer);
    int runHeadless();
    int runFrames(long long frames);
    int commitStores(int status);
    int runScript(const std::filesystem::path& file);
    bool applyStartLevel();
    // The start scene, or the editor or demo scene that --edit or --demo asks for.
    const char* firstScene() const;
    void pumpEvents();
    // A window's sound device (unless --no-sound) and vibration devices.
    void openAudio();
    // The game's screen sleep time-out, applied to the display.
    void applyScreenSleep();

    AppOptions options_;
    std::filesystem::path dataDir_;
    std::filesystem::path contentDir_;
    // What the log says first, once it is open: the data directory's state as the run found it.
    std::vector<std::string> startNotices_;
    // Released last, once the stores are closed.
    std::optional<DataDirLock> dataDirLock_;
    // Declared before the world: assets outlive every object that points at them.
    std::unique_ptr<plat::AssetStore> assets_;
    std::unique_ptr<plat::World> world_;
    std::optional<Kyrron::GameContent> content_;
    FramePacer pacer_;
    bool contentBroken_ = false;
    // The window's, once it is open.
    plat::Renderer* renderer_ = nullptr;
    // Made once the renderer exists; ended (and its summary written) before the world goes.
    std::unique_ptr<FrameStats> stats_;
};

} // namespace app
