#pragma once
// A short line on the game screen while the progress is not reaching the disk (a read-only or full
// data folder, a store from a newer version of the game): the player knows that what they pass now
// may not be there next time, and play goes on around it.
#include "platform/engine/Component.h"
#include "platform/engine/SceneObject.h"

namespace Kyrron {

class SavingNotice : public plat::Clonable<SavingNotice> {
public:
    // The notice's text, shown and hidden with the stores' state.
    plat::Ref<plat::SceneObject> text;

    bool shown() const { return text && text->activeSelf(); }
    void visitRefs(plat::RefVisitor& v) override;

protected:
    void onCreated() override;
    void onStep() override;

private:
    void follow();
};

} // namespace Kyrron
