#pragma once
// The level-select list: one ItemChooseLevel per level of the catalogue. Each time it opens it
// shows the catalogue as it is and scrolls once to the chosen level; closing it scrolls it back
// to the first level. Its rows refer to the catalogue's entries rather than copying them, so
// opening it costs the same with ten levels or ten thousand.
#include "game/ItemChooseLevel.h"
#include "game/LevelContainerData.h"
#include "platform/engine/Routine.h"
#include "platform/listview/ListView.h"
#include "platform/vars/ObservableInt.h"

namespace Kyrron {

class BoxSelectLevel
    : public plat::Clonable<BoxSelectLevel, plat::ListView<ItemChooseLevel, const LevelData*>> {
public:
    // The catalogue it shows and the chosen level it scrolls to, both read from its activation on.
    struct Wiring {
        const LevelContainerData& levelContainerData;
        plat::ObservableInt& currentChooseLevel;
    };
    explicit BoxSelectLevel(const Wiring& wiring)
        : levelContainerData(wiring.levelContainerData), currentChooseLevel(wiring.currentChooseLevel) {}

    const LevelContainerData& levelContainerData;
    plat::ObservableInt& currentChooseLevel;
    // The next late step still has to scroll to the chosen level.
    bool fisrtLate = true;

    // Moves the content so that the target (an element inside it) sits at the top of the list.
    void SnapTo(const plat::UiElement& target);
    // Waits for the end of the current frame, then scrolls to the chosen level.
    plat::Routine SnapChoose();

protected:
    void onActivated() override;
    void onLateStep() override;
    void onDeactivated() override;

private:
    void scrollToChosen();
};

} // namespace Kyrron
