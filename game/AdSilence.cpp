#include "game/AdSilence.h"

#include "audio/VynSoundManager.h"
#include "platform/ads/AdNetwork.h"
#include "platform/engine/World.h"

namespace Kyrron {

AdSilence::AdSilence(const Wiring& wiring) : sound(wiring.sound) {}

template <class... Args>
void AdSilence::follow(plat::ListenerList<Args...>& list, void (AdSilence::*handler)(Args...), bool join) {
    if (join) {
        list.add(this, handler);
    } else {
        list.remove(this, handler);
    }
}

// A world set up without an ad network (a test's, a tool's) has no ads to be quiet for.
void AdSilence::listen(bool join) {
    auto* network = world().ifInstalled<plat::AdNetwork>();
    if (network == nullptr) {
        return;
    }
    plat::AdNotifications& n = network->notifications();
    for (plat::ListenerList<>* opened : {&n.interstitialOpened, &n.rewardedOpened}) {
        follow(*opened, &AdSilence::AdOpened, join);
    }
    for (plat::ListenerList<>* closed : {&n.interstitialClosed, &n.rewardedClosed}) {
        follow(*closed, &AdSilence::AdClosed, join);
    }
    for (plat::ListenerList<const plat::AdError&>* failed :
         {&n.interstitialShowFailed, &n.rewardedShowFailed}) {
        follow(*failed, &AdSilence::AdShowFailed, join);
    }
}

void AdSilence::onActivated() {
    listen(true);
}

void AdSilence::onDeactivated() {
    listen(false);
}

void AdSilence::AdOpened() {
    if (Vyn::Audio::VynSoundManager* manager = sound.get()) {
        manager->MuteAll();
        silenced_ = true;
    }
}

// Only what this component muted is given back: the output stays as it was for a close or a
// failure that no opening came before.
void AdSilence::AdClosed() {
    Vyn::Audio::VynSoundManager* manager = sound.get();
    if (silenced_ && manager != nullptr) {
        manager->UnMuteAll();
    }
    silenced_ = false;
}

void AdSilence::AdShowFailed(const plat::AdError& /*any failure ends the showing*/) {
    AdClosed();
}

} // namespace Kyrron
