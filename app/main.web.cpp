// The browser build's entry. The page's query string stands in for the command line (the shell
// page turns "?level=3" into "--level 3"); the data folder lives in the browser's storage and is
// read back before the stores open on it; the content is packed beside the page. The controls
// keep clear of what the phone covers (its safe-area insets, as the page starts).
#include "app/CommandLine.h"
#include "app/GameApp.h"
#include "app/StateDump.h"
#include "platform/render/DesignResolution.h"
#include "platform/render/WindowBackend.h"
#include "platform/save/BrowserDataFolder.h"

#include <emscripten/emscripten.h>

#include <iostream>
#include <memory>

namespace {

constexpr const char* kDataDir = "/kyrron-data";
constexpr const char* kContentDir = KYRRON_SOURCE_CONTENT_DIR;

// Lives as long as the page: the browser calls into it on every animation frame.
std::unique_ptr<app::GameApp> game;
app::AppOptions options;

void startGame() {
    game = std::make_unique<app::GameApp>(options);
    // Returns at once: the start-up goes on in tasks of the page's own, then its animation frames
    // drive the game (or the start-up says why it stopped).
    game->run();
}

// Design pixels of the game's screen that the device covers along one edge (0 the top, 2 the
// bottom): the page's safe-area inset there, less the letterbox band between it and the screen.
float coveredEdge(int side) {
    // clang-format off
    return static_cast<float>(EM_ASM_DOUBLE({
        const inset = Module.safeAreaInsets()[$0];
        const box = Module.canvas.getBoundingClientRect();
        const scale = Math.min(box.width / $1, box.height / $2);
        return Math.max(0, inset - (box.height - $2 * scale) / 2) / scale;
    }, side, plat::kDesignResolution.x, plat::kDesignResolution.y));
    // clang-format on
}

} // namespace

// The game's state as a session script's `dump` writes it, for the page's scripts and its test.
extern "C" EMSCRIPTEN_KEEPALIVE const char* kyrron_state() {
    static std::string text;
    text =
        game && game->hasContent() ? app::StateDump::capture(game->world(), game->content()).dump() : "null";
    return text.c_str();
}

int main(int argc, char** argv) {
    const std::vector<std::string> args(argv + 1, argv + argc);
    auto parsed = app::CommandLine::parse(args);
    if (auto* error = std::get_if<app::CommandLineError>(&parsed)) {
        std::cerr << "kyrron: " << error->message << "\n";
        return 2;
    }
    options = std::get<app::AppOptions>(parsed);
    options.dataDir = kDataDir;
    options.contentDir = kContentDir;
    options.headless = false;
    options.coveredTop = coveredEdge(0);
    options.coveredBottom = coveredEdge(2);
    // WebGL: a phone's canvas has some ten times the pixels of the design screen, too many for
    // the software renderer to fill each frame (a page without WebGL still gets it, as SDL falls
    // back to it). The canvas takes the size the page's style gives it, at the device's pixel
    // ratio, whatever the window size says.
    if (options.renderer == plat::WindowBackend::Auto) {
        options.renderer = plat::WindowBackend::Accelerated;
    }
    plat::BrowserDataFolder::mount(kDataDir, startGame);
    return 0;
}
