#pragma once
// Assembles the in-game screen in the current scene: the title, the replay, skip and hint
// controls, the end-of-level panel with the level's picture and the next-level control, the
// no-internet panel, the settings panel with the sound, music and vibration switches, and the
// GUIManager wired to them and to the shared variables.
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
    static constexpr const char* kSettings = "Settings";
    static constexpr const char* kCloseSettings = "Close Settings";
    static constexpr const char* kSoundSwitch = "Sound Switch";
    static constexpr const char* kMusicSwitch = "Music Switch";
    static constexpr const char* kVibrationSwitch = "Vibration Switch";
    static constexpr const char* kRetry = "Retry";

    static GUIManager& build(plat::World& world, const GameContent& content);
};

} // namespace Kyrron
