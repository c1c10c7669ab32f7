#pragma once
// The browser build's frame loop. The page's animation frames call the frame function, and a
// hidden page is an app in the background: browsers stop animation frames there and may close
// the page without another word, so the pause listeners (which save) must run at once.
#include <functional>

namespace plat {

class World;

class BrowserFrames {
public:
    // Returns at once; `frame` runs on every animation frame from then on, for the page's life.
    // The page reads `Module.kyrronFrames` ({firstFrameAt, count, workMs}) to see how it goes.
    static void start(World& world, std::function<void()> frame);
};

} // namespace plat
