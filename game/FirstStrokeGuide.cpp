/*
 * Shows the guide once, on the first frame of an early level, and checks at each step whether to
 * hide it; nothing here shows it again.
 */
#include "game/FirstStrokeGuide.h"

#include "game/LevelManager.h"

namespace Kyrron {

void FirstStrokeGuide::visitRefs(plat::RefVisitor& v) {
    v(level);
    v(guide);
}

// Being active itself is not enough: under an inactive parent the guide counts as hidden.
bool FirstStrokeGuide::showing() const {
    const plat::SceneObject* shown = guide.get();
    return shown != nullptr && shown->activeInHierarchy();
}

void FirstStrokeGuide::onFirstFrame() {
    const LevelManager* controller = level.get();
    plat::SceneObject* shown = guide.get();
    // A level played outside the catalogue (the level editor's) has no number to go by.
    if (controller != nullptr && shown != nullptr && controller->levelData != nullptr &&
        controller->levelData->level <= kLastGuidedLevel) {
        shown->setActive(true);
    }
}

void FirstStrokeGuide::onStep() {
    const LevelManager* controller = level.get();
    // A missing controller hides the guide too; showing() has already ruled out a null guide.
    if (showing() && (controller == nullptr || givesWay(*controller))) {
        guide->setActive(false);
    }
}

bool FirstStrokeGuide::givesWay(const LevelManager& controller) const {
    const plat::SceneObject* hintHand = controller.guidehand.get();
    return controller.drawing() || controller.IsEndGame ||
           (hintHand != nullptr && hintHand->activeInHierarchy());
}

} // namespace Kyrron
