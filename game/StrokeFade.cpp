/*
 * Compares the line's visibility with that of the last late step and, once it goes from shown to
 * hidden, copies its points and look onto a second line that fades and is then hidden.
 */
#include "game/StrokeFade.h"

#include "platform/engine/SceneObject.h"
#include "platform/engine/World.h"
#include "platform/shapes/Polyline.h"
#include "platform/tween/Ease.h"

namespace Kyrron {

void StrokeFade::visitRefs(plat::RefVisitor& v) {
    v(line);
    v(fading);
}

void StrokeFade::onLateStep() {
    const plat::Polyline* shown = line.get();
    plat::Polyline* copy = fading.get();
    if (shown == nullptr || copy == nullptr) {
        return;
    }
    const bool isShown = shown->object().activeSelf();
    if (lineWasShown_ && !isShown) {
        start(*shown, *copy);
    }
    lineWasShown_ = isShown;
    if (age_ < 0.0f) {
        return;
    }
    if (age_ >= kSeconds) {
        copy->object().setActive(false);
        age_ = -1.0f;
        return;
    }
    // Starts from the kept colour each step, since scaling the copy's own alpha would compound.
    // Halfway through kSeconds the factor is 1 - 0.5² = 0.75.
    copy->color = color_;
    copy->color.a *= 1.0f - plat::applyEase(plat::Ease::InQuad, age_ / kSeconds);
    age_ += world().time().deltaTime;
}

void StrokeFade::start(const plat::Polyline& shown, plat::Polyline& copy) {
    points_.clear();
    for (const glm::vec3& p : shown.points()) {
        points_.emplace_back(p);
    }
    copy.setPoints(points_);
    copy.thickness = shown.thickness;
    copy.worldSpace = shown.worldSpace;
    copy.sortingOrder = shown.sortingOrder;
    color_ = shown.color;
    copy.object().setActive(true);
    age_ = 0.0f;
}

} // namespace Kyrron
