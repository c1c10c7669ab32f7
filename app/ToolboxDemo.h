#pragma once
// The scene of `kyrron --demo toolbox`: the framework's toolbox at work on one screen, for a
// maintainer to watch in a window and for a screenshot test to pin. A box of colour swatches laid
// out by a grid, refilled by a tab bar; two time groups side by side, one slowed to half speed;
// a stored tween (content/demo/toolbox-ball.json) playing back and forth.
#include "platform/engine/AssetStore.h"
#include "platform/engine/World.h"

namespace app {

class ToolboxDemo {
public:
    static constexpr const char* kScene = "ToolboxDemo";
    static constexpr const char* kName = "toolbox";

    // Reads the demo's tween asset (a ContentError when it is broken) and registers the scene.
    static void registerScene(plat::World& world, plat::AssetStore& assets);
};

} // namespace app
