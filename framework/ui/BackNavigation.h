#pragma once
// The screen's answer to the back key (Escape on a desktop, the phone's back key): the request
// goes to the open back behaviours (panels) from the highest layer (GetIndex()) down, ties to
// the one drawn last, each getting OnBack(), and stops at the first whose BlockHere() is true or
// that covers what is under it (its rect is modal): the player cannot see what lies under such a
// panel, so back never reaches it, also when the panel itself does not close on back.
// With no panel open nothing happens.
#include "framework/ui/IBackBehaviour.h"
#include "platform/engine/Component.h"

#include <vector>

namespace ZelvoEngine::UI {

class BackNavigation : public plat::Clonable<BackNavigation> {
public:
    // Sends one back request now.
    void Back();
    // The open back behaviours of the world in the order a request visits them.
    static std::vector<IBackBehaviour*> Candidates(plat::World& world);
    // Whether the behaviour is a panel whose rect takes every touch while it is open.
    static bool Covers(const IBackBehaviour& behaviour);

protected:
    void onStep() override;
};

} // namespace ZelvoEngine::UI
