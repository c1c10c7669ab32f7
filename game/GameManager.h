#pragma once
// The game scene's progress keeper and level loader: loads the saved progress into the two
// shared level variables, creates the chosen level from its template and replaces it on
// every assignment of the chosen level. A level asked for at start is played without being
// saved: the progress changes only with what the player does from there.
#include "game/LevelContainerData.h"
#include "platform/engine/Component.h"
#include "platform/vars/ObservableInt.h"

namespace Kyrron {

class LevelManager;

class GameManager : public plat::Clonable<GameManager> {
public:
    // The shared progress variables and the catalogue, all read from its creation on.
    struct Wiring {
        plat::ObservableInt& currentUnlockLevel;
        plat::ObservableInt& currentChooseLevel;
        const LevelContainerData& levelContainerData;
        // A level to play first in place of the saved choice (0 for none); taken once.
        plat::ObservableInt& startLevel;
    };
    // The asset that carries the start level from the app to the game scene.
    static constexpr const char* kStartLevel = "startLevel";
    explicit GameManager(const Wiring& wiring);

    plat::ObservableInt& currentUnlockLevel;
    plat::ObservableInt& currentChooseLevel;
    const LevelContainerData& levelContainerData;
    plat::ObservableInt& startLevel;
    plat::Ref<LevelManager> currentLevel;

    void InitLevel();
    void OnChooseLevel();
    void OnUnlockLevel();

    void visitRefs(plat::RefVisitor& v) override { v(currentLevel); }

protected:
    void onCreated() override;
    void onDestroyed() override;

private:
    int clampToCatalogue(int level) const;
    // The level closest to `level` within 1..unlocked (the unlocked level itself kept within
    // the catalogue).
    int nearestPlayable(int level) const;
};

} // namespace Kyrron
