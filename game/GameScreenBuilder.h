#pragma once
// Assembles the in-game screen in the current scene from its layout table (content/screens/game.json:
// the title, the replay, skip and hint controls, the end-of-level panel with the level's picture and
// the next-level control, the level list, the no-internet panel, the settings panel with the sound,
// music and vibration switches), then wires the GUIManager and the panels to them and to the shared
// variables.
#include "game/GameContent.h"

namespace plat {
class AssetStore;
class World;
} // namespace plat

namespace Kyrron {

class GUIManager;

class GameScreenBuilder {
public:
    // Control names, for session scripts' clicks; the layout table names its entries so.
    static constexpr const char* kReplay = "Replay";
    static constexpr const char* kSkip = "Skip";
    static constexpr const char* kHint = "Hint";
    static constexpr const char* kNext = "Next";
    static constexpr const char* kLevels = "Levels";
    static constexpr const char* kCloseLevels = "Close Levels";
    static constexpr const char* kSettings = "Settings";
    static constexpr const char* kCloseSettings = "Close Settings";
    static constexpr const char* kSoundSwitch = "Sound Switch";
    static constexpr const char* kMusicSwitch = "Music Switch";
    static constexpr const char* kVibrationSwitch = "Vibration Switch";
    static constexpr const char* kRetry = "Retry";

    // The screen's layout table in the asset store.
    static constexpr const char* kLayout = "screens/game";

    // Reads the layout table and checks that it holds every element the wiring connects; throws
    // plat::ContentError naming the file and the entry.
    static const LayoutTable& loadLayout(plat::AssetStore& store);
    // Builds content.gameScreen and wires it.
    static GUIManager& build(plat::World& world, const GameContent& content);
};

} // namespace Kyrron
