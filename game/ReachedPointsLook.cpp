#include "game/ReachedPointsLook.h"

#include "game/LevelManager.h"
#include "platform/engine/SceneObject.h"
#include "platform/shapes/Disc.h"
#include "platform/shapes/Polyline.h"

#include <algorithm>

namespace Kyrron {

namespace {

// The capture list outlives its stroke (it is cleared by the next finger-down), so a point counts
// as reached only while the line of a stroke is shown, or for good once the level is passed.
bool strokeUnderWay(const LevelManager& controller) {
    const plat::Polyline* line = controller.path.get();
    return line != nullptr && line->object().activeSelf();
}

} // namespace

void ReachedPointsLook::onLateStep() {
    const LevelManager* controller = level.get();
    if (controller == nullptr) {
        return;
    }
    const bool showCaptures = controller->IsEndGame || strokeUnderWay(*controller);
    const auto& captured = controller->pointContainInPath;
    for (const auto& point : controller->points) {
        plat::SceneObject* target = point.get();
        plat::Disc* marker = target != nullptr ? target->getComponent<plat::Disc>() : nullptr;
        if (marker == nullptr) {
            continue;
        }
        const bool reached =
            showCaptures && std::find(captured.begin(), captured.end(), point) != captured.end();
        marker->radius = reached ? reachedRadius : radius;
        marker->color = reached ? reachedColor : color;
    }
}

} // namespace Kyrron
