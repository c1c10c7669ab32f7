#pragma once
// Assembles the in-game screen in the current scene: the title, the replay, skip and hint
// controls, the end-of-level panel with the level's picture and the next-level control, the
// no-internet panel, and the GUIManager wired to them and to the shared variables.
#include "game/GameContent.h"

namespace plat {
class World;
}

namespace Kyrron {

class GUIManager;

class GameScreenBuilder {
public:
    // Control names, for session scripts' clicks.
    static constexpr const char* kReplay = "Replay";
    static constexpr const char* kSkip = "Skip";
    static constexpr const char* kHint = "Hint";
    static constexpr const char* kNext = "Next";
    static constexpr const char* kLevels = "Levels";
    static constexpr const char* kCloseLevels = "Close Levels";

    static GUIManager& build(plat::World& world, const GameContent& content);
};

} // namespace Kyrron
