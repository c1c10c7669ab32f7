#pragma once
// An on/off control bound to a shared bool: its mark is shown exactly while the bool is true,
// also when something else assigns the bool while the toggle is active.
#include "platform/engine/Component.h"
#include "platform/engine/SceneObject.h"
#include "platform/vars/SharedBoolRef.h"

namespace ZelvoEngine {

class ZvToggle : public plat::Clonable<ZvToggle> {
public:
    plat::SharedBoolRef keySave;
    plat::Ref<plat::SceneObject> targetMark;

    bool IsOn() const { return keySave.value(); }
    // Assigning an attached shared bool raises its change signal.
    void IsOn(bool value) { keySave.setValue(value); }
    void UpdateView();
    void Toggle();

    void visitRefs(plat::RefVisitor& visit) override { visit(targetMark); }

protected:
    // Re-assigns the held value, so the shared bool's listeners hear its current value.
    void onActivated() override;
    void onDeactivated() override;
};

} // namespace ZelvoEngine
