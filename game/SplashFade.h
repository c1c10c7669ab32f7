#pragma once
// The splash goes on showing over the game scene's first moments and fades into it, so the logo is
// seen although the start scene hands over at once. It delays nothing: nothing of it is a raycast
// target, so level 1 takes touches from its first frame, and it is gone once it has faded.
// The splash's object keeps across scenes for it; `fade` plays forwards from opaque to clear.
#include "platform/engine/Component.h"
#include "platform/tween/TrackPlayer.h"

#include <string>

namespace Kyrron {

class SplashFade : public plat::Clonable<SplashFade> {
public:
    plat::Ref<plat::TrackPlayer> fade;
    // The scene the splash belongs to: the fade starts once another one is active.
    std::string startScene;

    void visitRefs(plat::RefVisitor& visit) override { visit(fade); }

protected:
    void onCreated() override;
    void onStep() override;
    void onDestroyed() override;

private:
    void faded();

    bool started_ = false;
};

} // namespace Kyrron
