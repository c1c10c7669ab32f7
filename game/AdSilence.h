#pragma once
// Keeps the game quiet while a full-screen ad (an interstitial or a rewarded video) plays: the
// ad network's opened notification mutes the sound manager's whole output and the ad's closing
// gives it back, as does a show that fails (a failure before the opening leaves the sound on).
// It lives beside the sound manager, on the object that lasts the whole run, so an ad that
// closes after a scene change still brings the sound back.
#include "platform/ads/AdTypes.h"
#include "platform/engine/Component.h"
#include "platform/engine/Ref.h"

namespace Vyn::Audio {
class VynSoundManager;
}

namespace Kyrron {

class AdSilence : public plat::Clonable<AdSilence> {
public:
    struct Wiring {
        Vyn::Audio::VynSoundManager& sound;
    };
    explicit AdSilence(const Wiring& wiring);

    plat::Ref<Vyn::Audio::VynSoundManager> sound;

    void visitRefs(plat::RefVisitor& visit) override { visit(sound); }

protected:
    void onActivated() override;
    void onDeactivated() override;

private:
    // Visits each notification of full-screen ads with the handler that hears it.
    template <class Visit> void forEachSubscription(Visit visit);
    void AdOpened();
    void AdClosed();
    void AdShowFailed(const plat::AdError& error);

    // A full-screen ad muted the output and has not given it back yet.
    bool silenced_ = false;
};

} // namespace Kyrron
