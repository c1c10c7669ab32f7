#pragma once
// The ScreenLayout of the game screen, read from the screen as the game builds it, so the rules
// follow the screen wherever its controls move.
//
// Every aspect ratio shows the same layout: the window letterboxes the 720 x 1280 design screen
// (the renderer's logical size), so the world area that the controls cover does not change.
#include "tools/levels/ScreenLayout.h"

namespace plat {
class World;
}

namespace Kyrron {

struct GameContent;

class GameScreenLayout {
public:
    // Reads the game screen built in `world`, through its main camera.
    static ScreenLayout read(plat::World& world);
    // Builds the game screen for `content` in `world` (with its camera), then reads it.
    static ScreenLayout build(plat::World& world, const GameContent& content);
};

} // namespace Kyrron
