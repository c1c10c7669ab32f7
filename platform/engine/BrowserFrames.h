#pragma once
// The browser build's frame loop. The page's animation frames call the frame function, and a
// hidden page is an app in the background: browsers stop animation frames there and may close
// the page without another word, so the pause listeners (which save) must run at once.
#include <functional>
#include <optional>
#include <vector>

namespace plat {

class World;

class BrowserFrames {
public:
    // Returns at once; `frame` runs on every animation frame from then on, for the page's life.
    // The page reads `Module.kyrronFrames` ({firstFrameAt, count, workMs}) to see how it goes, and
    // `Module.onFirstFrame`, when it has one, runs at the first.
    static void start(World& world, std::function<void()> frame);
    // Runs `steps` one per task of the page, so that it paints and answers input between them,
    // until one returns a status, which `ended` gets. Returns at once.
    using Step = std::function<std::optional<int>()>;
    static void runInTasks(std::vector<Step> steps, std::function<void(int)> ended);
};

} // namespace plat
