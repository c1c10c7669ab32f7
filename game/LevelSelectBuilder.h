#pragma once
// Assembles the level-select panel in code: a list over the whole catalogue whose items show the
// level number (coloured by state: passed, newest unlocked, locked), the level's picture once
// passed, and answer a click by choosing the level. Item objects are named after their level
// ("Level 3"), so scripts click them by name.
#include "game/BoxSelectLevel.h"
#include "game/GameContent.h"
#include "platform/engine/World.h"

namespace Kyrron {

class LevelSelectBuilder {
public:
    static constexpr const char* kPanelName = "Level Select";

    // The panel goes under `parent`, open: a frame named kPanelName (close it to close the list)
    // holding the list's object "List". Everything of it, the items made later included, draws
    // and takes the pointer at `sortingOrder`.
    static BoxSelectLevel& build(plat::World& world, plat::SceneObject& parent, const GameContent& content,
                                 int sortingOrder = 0);
};

} // namespace Kyrron
