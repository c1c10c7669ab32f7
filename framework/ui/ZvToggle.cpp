/*
 * Shows and flips a bool that lives in keySave, listening for its changes only between activation
 * and deactivation.
 */
#include "framework/ui/ZvToggle.h"

namespace ZelvoEngine {

void ZvToggle::UpdateView() {
    if (plat::SceneObject* mark = targetMark.get()) {
        mark->setActive(IsOn());
    }
}

void ZvToggle::Toggle() {
    IsOn(!IsOn());
    // Updates the mark directly, since without an attached variable no change signal would do it.
    UpdateView();
}

void ZvToggle::onActivated() {
    IsOn(keySave.value());
    UpdateView();
    if (plat::SharedBool* variable = keySave.variable()) {
        variable->changed().addHandler(this, &ZvToggle::UpdateView);
    }
}

void ZvToggle::onDeactivated() {
    if (plat::SharedBool* variable = keySave.variable()) {
        variable->changed().removeHandler(this, &ZvToggle::UpdateView);
    }
}

} // namespace ZelvoEngine
