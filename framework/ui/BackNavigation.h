#pragma once
// The screen's answer to the back key (Escape on a desktop, the phone's back key): the request
// goes to the open back behaviours (panels) from the highest layer (GetIndex()) down, ties to
// the one drawn last, each getting OnBack(), and stops at the first whose BlockHere() is true.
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

protected:
    void onStep() override;
};

} // namespace ZelvoEngine::UI
