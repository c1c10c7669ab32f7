#include "game/SavingNotice.h"

#include "platform/engine/PrefsStore.h"
#include "platform/engine/World.h"
#include "platform/save/SaveStore.h"

namespace Kyrron {

namespace {

// A world without one of the stores (a test's) has nothing there that could fail to reach disk.
bool progressReachesDisk(const plat::World& world) {
    const auto* save = world.ifInstalled<plat::SaveStore>();
    const auto* prefs = world.ifInstalled<plat::PrefsStore>();
    return (save == nullptr || save->isSaving()) && (prefs == nullptr || prefs->isSaving());
}

} // namespace

void SavingNotice::visitRefs(plat::RefVisitor& v) {
    v(text);
}

void SavingNotice::onCreated() {
    follow();
}

void SavingNotice::onStep() {
    follow();
}

void SavingNotice::follow() {
    const bool show = !progressReachesDisk(world());
    if (text && text->activeSelf() != show) {
        text->setActive(show);
    }
}

} // namespace Kyrron
