/*
 * Turns two shared signals into particle effects: the end of a game fires the emitters, and a
 * change of the chosen level clears them. The handlers are attached only while the component is
 * active, and firing, clearing and counting all go through one list of the emitters whose
 * references are set.
 */
#include "game/Celebration.h"

#include "game/LevelManager.h"
#include "platform/engine/SceneObject.h"
#include "platform/engine/World.h"
#include "platform/skeleton/SkeletonAnimation.h"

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
    if (plat::ParticleEmitter* fromCharacter = burst.get()) {
        // Looked up at each pass, since no level is held here; without a level or a skeleton the
        // burst goes off from where it last stood.
        const LevelManager* level = world().findFirst<LevelManager>();
        const plat::SkeletonAnimation* character = level != nullptr ? level->skeleton.get() : nullptr;
        if (character != nullptr) {
            fromCharacter->transform().setPosition2D(character->transform().position2D() +
                                                     glm::vec2(0.0f, burstAbove));
        }
    }
    for (plat::ParticleEmitter* emitter : emitters()) {
        emitter->burst();
    }
}

void Celebration::Clear() {
    for (plat::ParticleEmitter* emitter : emitters()) {
        emitter->clear();
    }
}

// Counts the character's burst as well as the cannons.
std::size_t Celebration::aliveCount() const {
    std::size_t alive = 0;
    for (const plat::ParticleEmitter* emitter : emitters()) {
        alive += emitter->aliveCount();
    }
    return alive;
}

std::vector<plat::ParticleEmitter*> Celebration::emitters() const {
    std::vector<plat::ParticleEmitter*> all;
    for (const auto& cannon : cannons) {
        if (plat::ParticleEmitter* emitter = cannon.get()) {
            all.push_back(emitter);
        }
    }
    if (plat::ParticleEmitter* fromCharacter = burst.get()) {
        all.push_back(fromCharacter);
    }
    return all;
}

} // namespace Kyrron
