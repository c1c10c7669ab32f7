#include "platform/engine/BrowserFrames.h"

#include "platform/engine/World.h"

#include <emscripten/emscripten.h>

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
                if (Module.onFirstFrame) {
                    Module.onFirstFrame();
                }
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

} // namespace

// The page's life-cycle listeners (below) call this: hidden or gone is an app in the background.
extern "C" EMSCRIPTEN_KEEPALIVE void kyrron_set_page_hidden(int hidden) {
    World& world = *loop().world;
    if ((hidden != 0) != world.appPaused()) {
        world.setAppPaused(hidden != 0);
    }
}

namespace {

// A page going to the background is hidden first, or, closed or left for another, gets only a
// pagehide; one coming back from the back-forward cache gets a pageshow. These listeners run
// before the data folder's (BrowserDataFolder.web.js listens on the window, after the document,
// and not in the capture phase), so what the pause saves is in the copy it sends.
void listenToLifeCycle() {
    // clang-format off
    EM_ASM({
        const hidden = (isHidden) => Module._kyrron_set_page_hidden(isHidden ? 1 : 0);
        document.addEventListener('visibilitychange', () => hidden(document.visibilityState === 'hidden'));
        window.addEventListener('pagehide', () => hidden(true), {capture: true});
        window.addEventListener('pageshow', () => hidden(document.visibilityState === 'hidden'), {capture: true});
    });
    // clang-format on
}

struct Tasks {
    std::vector<BrowserFrames::Step> steps;
    std::size_t next = 0;
    std::function<void(int)> ended;
};

Tasks& tasks() {
    static Tasks pending;
    return pending;
}

void runTask(void*) {
    Tasks& pending = tasks();
    const std::optional<int> status = pending.steps.at(pending.next++)();
    if (!status) {
        // A zero-delay time-out: the page paints, runs its input and its downloads' callbacks first.
        emscripten_async_call(runTask, nullptr, 0);
        return;
    }
    const std::function<void(int)> ended = std::move(pending.ended);
    pending = {};
    ended(*status);
}

} // namespace

void BrowserFrames::runInTasks(std::vector<Step> steps, std::function<void(int)> ended) {
    tasks() = {std::move(steps), 0, std::move(ended)};
    emscripten_async_call(runTask, nullptr, 0);
}

void BrowserFrames::start(World& world, std::function<void()> frame) {
    loop() = {&world, std::move(frame)};
    listenToLifeCycle();
    emscripten_set_main_loop_arg(runFrame, nullptr, 0, EM_FALSE);
}

} // namespace plat
