#include "platform/engine/BrowserFrames.h"

#include "platform/engine/World.h"

#include <emscripten/emscripten.h>
#include <emscripten/html5.h>

namespace plat {

namespace {

struct Loop {
    World* world = nullptr;
    std::function<void()> frame;
};

Loop& loop() {
    static Loop running;
    return running;
}

void runFrame(void*) {
    const double start = emscripten_get_now();
    loop().frame();
    // Times in the page's own clock (performance.now()), so a test can set them against its load.
    // JavaScript, which clang-format would lay out as C++ (it splits `===`).
    // clang-format off
    EM_ASM(
        {
            const frames = Module.kyrronFrames || (Module.kyrronFrames = {count: 0, workMs: []});
            if (frames.count === 0) {
                frames.firstFrameAt = performance.now();
            }
            frames.count++;
            frames.workMs.push($0);
            if (frames.workMs.length > 600) {
                frames.workMs.shift();
            }
        },
        emscripten_get_now() - start);
    // clang-format on
}

EM_BOOL onVisibilityChange(int, const EmscriptenVisibilityChangeEvent* event, void*) {
    World& world = *loop().world;
    if (event->hidden != world.appPaused()) {
        world.setAppPaused(event->hidden != 0);
    }
    return EM_FALSE;
}

} // namespace

void BrowserFrames::start(World& world, std::function<void()> frame) {
    loop() = {&world, std::move(frame)};
    emscripten_set_visibilitychange_callback(nullptr, EM_FALSE, onVisibilityChange);
    emscripten_set_main_loop_arg(runFrame, nullptr, 0, EM_FALSE);
}

} // namespace plat
