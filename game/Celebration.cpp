/*
 * Fires and clears the cannons from two signals heard only while the component is active, so each
 * handler added on activation is removed on deactivation.
 */
#include "game/Celebration.h"

namespace Kyrron {

void Celebration::onActivated() {
    endGameEvent.addHandler(this, &Celebration::Play);
    currentChooseLevel.changed().addHandler(this, &Celebration::Clear);
}

void Celebration::onDeactivated() {
    endGameEvent.removeHandler(this, &Celebration::Play);
    currentChooseLevel.changed().removeHandler(this, &Celebration::Clear);
}

void Celebration::Play() {
    for (const auto& cannon : cannons) {
        // The cannons are held by reference and may be empty; an empty one is skipped and the
        // others still fire.
        if (plat::ParticleEmitter* emitter = cannon.get()) {
            emitter->burst();
        }
    }
}

void Celebration::Clear() {
    for (const auto& cannon : cannons) {
        if (plat::ParticleEmitter* emitter = cannon.get()) {
            emitter->clear();
        }
    }
}

std::size_t Celebration::aliveCount() const {
    std::size_t alive = 0;
    for (const auto& cannon : cannons) {
        if (const plat::ParticleEmitter* emitter = cannon.get()) {
            alive += emitter->aliveCount();
        }
    }
    return alive;
}

} // namespace Kyrron
