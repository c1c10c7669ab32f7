/*
 * Plays the miss sound and a warning vibration once whenever the controller's miss count differs
 * from the stored one, whatever the difference.
 */
#include "game/MissFeedback.h"

#include "game/GameAudio.h"
#include "game/LevelManager.h"

namespace Kyrron {

void MissFeedback::onLateStep() {
    const LevelManager* controller = level.get();
    if (controller == nullptr || controller->missedStrokes == seenMisses_) {
        return;
    }
    seenMisses_ = controller->missedStrokes;
    GameAudio::play(GameAudio::kStrokeMissed);
    GameAudio::haptic(plat::HapticPattern::Warning);
}

} // namespace Kyrron
