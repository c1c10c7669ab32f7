#pragma once
// The autoplay demo (`kyrron --autoplay`): plays the levels one after another with the solver's
// strokes, drawn a touch a frame as a player's finger would be, then goes on through the
// end-of-level panel's Next (closing an interstitial when one shows) and, after the last level,
// starts again from the first. Headless it is the long-running soak workload.
#include "platform/engine/Component.h"
#include "platform/engine/Routine.h"
#include "platform/vars/ObservableInt.h"

#include <glm/vec2.hpp>

#include <string_view>
#include <vector>

namespace Kyrron {

class LevelContainerData;
class LevelManager;

class AutoPlay : public plat::Clonable<AutoPlay> {
public:
    // How long the player looks at a fresh level before drawing, and at a passed one.
    static constexpr double kThinkSeconds = 0.6;
    static constexpr double kAdmireSeconds = 1.0;
    // The pace of the strokes when the level allows any: an unhurried hand.
    static constexpr float kRelaxedSpeed = 3.0f;

    // The shared chosen level it follows and advances, and the catalogue it plays through.
    struct Wiring {
        plat::ObservableInt& currentChooseLevel;
        const LevelContainerData& levels;
    };
    explicit AutoPlay(const Wiring& wiring)
        : currentChooseLevel(wiring.currentChooseLevel), levels(wiring.levels) {}

    plat::ObservableInt& currentChooseLevel;
    const LevelContainerData& levels;

    // Puts the player on an object of its own that lives across scenes.
    static AutoPlay& install(plat::World& world, plat::ObservableInt& chosen,
                             const LevelContainerData& levels);

    // The touches, in world units, of the stroke that passes `level`: the solver's path, drawn at
    // a relaxed pace where that passes and at the solver's slowest passing speed otherwise.
    static std::vector<glm::vec2> strokeFor(const LevelManager& level);

protected:
    void onFirstFrame() override;

private:
    plat::Routine play();
    plat::Routine draw(const std::vector<glm::vec2>& touches);
    plat::Routine goOn(int passed);
    LevelManager* liveLevel();
    // Clicks the control if a tap would reach it now.
    bool clickIfThere(std::string_view name);
};

} // namespace Kyrron
