#pragma once
// The celebration of a passed level on the game screen: when the level is passed, every cannon
// (a particle emitter) throws its burst of confetti and the burst emitter, moved to the live
// level's character, throws its own from there; when a level is loaded (the chosen level
// assigned) what is still flying is swept away, so it never rains into the next level.
#include "platform/engine/Component.h"
#include "platform/particles/ParticleEmitter.h"
#include "platform/vars/GameSignal.h"
#include "platform/vars/ObservableInt.h"

#include <vector>

namespace Kyrron {

class Celebration : public plat::Clonable<Celebration> {
public:
    // The pass that fires the cannons and the level change that sweeps the confetti away.
    struct Wiring {
        plat::GameSignal& endGameEvent;
        plat::ObservableInt& currentChooseLevel;
    };
    explicit Celebration(const Wiring& wiring)
        : endGameEvent(wiring.endGameEvent), currentChooseLevel(wiring.currentChooseLevel) {}

    std::vector<plat::Ref<plat::ParticleEmitter>> cannons;
    plat::Ref<plat::ParticleEmitter> burst;
    // How far over the character's feet the burst starts, in world units.
    float burstAbove = 1.0f;
    plat::GameSignal& endGameEvent;
    plat::ObservableInt& currentChooseLevel;

    void Play();
    void Clear();
    // Particles of every cannon still flying.
    std::size_t aliveCount() const;

    void visitRefs(plat::RefVisitor& v) override {
        v(cannons);
        v(burst);
    }

protected:
    void onActivated() override;
    void onDeactivated() override;

private:
    // Every emitter: the cannons, then the burst.
    std::vector<plat::ParticleEmitter*> emitters() const;
};

} // namespace Kyrron
