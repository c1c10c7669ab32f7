#pragma once
// How the game sounds: the sound manager placed for the whole run, and the audio wiring of the
// screens (a click on every control, music in the game scene, sounds on panels and signals).
// Scenes carry it as authored audio triggers where they can; game code plays a group by name.
#include "game/GameContent.h"
#include "platform/feedback/HapticPattern.h"

namespace plat {
class SceneObject;
class World;
class GameSignal;
} // namespace plat

namespace ZelvoEngine {
class ZvButton;
}

namespace Kyrron {

class GameAudio {
public:
    // The catalogue's group names that the game plays.
    static constexpr const char* kButtonClick = "ButtonClick";
    static constexpr const char* kVictory = "Victory";
    static constexpr const char* kReward = "Reward";
    static constexpr const char* kHintAppear = "HintAppear";
    static constexpr const char* kStrokeStart = "StrokeStart";
    static constexpr const char* kPointReached = "PointReached";
    static constexpr const char* kStrokeMissed = "StrokeMissed";
    static constexpr const char* kLevelListOpen = "LevelListOpen";
    static constexpr const char* kLevelListClose = "LevelListClose";
    static constexpr const char* kGameMusic = "GameMusic1";

    // The persistent "SoundManager" object with the manager wired to the catalogue and the
    // switches' shared bools, and the silence during full-screen ads; a scene loaded again brings no
    // second one.
    static void addSoundManager(plat::World& world, const GameContent& content);

    // The control's click feedback plays the click sound.
    static ZelvoEngine::ZvButton& withClickSound(ZelvoEngine::ZvButton& button);
    // The game scene's music, started (and faded in) when `object` wakes.
    static void addGameMusic(plat::SceneObject& object);
    // A sound when `object` is switched on, or off.
    static void soundOnEnable(plat::SceneObject& object, const char* group);
    static void soundOnDisable(plat::SceneObject& object, const char* group);
    // A sound each time the signal is raised, while `object` is active.
    static void soundOnSignal(plat::SceneObject& object, plat::GameSignal& signal, const char* group);
    // A haptic pattern each time the signal is raised (gated by the vibration switch).
    static void hapticOnSignal(plat::SceneObject& object, plat::GameSignal& signal,
                               plat::HapticPattern pattern);
    // Plays a sound-effect group now, from game code; nothing without a sound manager.
    static void play(const char* group);
    // Plays a haptic pattern now (gated by the vibration switch); nothing without a sound manager.
    static void haptic(plat::HapticPattern pattern);
};

} // namespace Kyrron
