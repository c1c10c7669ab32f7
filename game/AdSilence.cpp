#include "game/AdSilence.h"

#include "audio/VynSoundManager.h"
#include "platform/ads/AdNetwork.h"
#include "platform/engine/ListenerList.h"
#include "platform/engine/World.h"

namespace Kyrron {

AdSilence::AdSilence(const Wiring& wiring) : sound(wiring.sound) {}

// One list drives joining and leaving. A world set up without an ad network (a test's, a
// tool's) has no ads to be quiet for.
template <class Visit> void AdSilence::forEachSubscription(Visit visit) {
    auto* network = world().ifInstalled<plat::AdNetwork>();
    if (network == nullptr) {
        return;
    }
    plat::AdNotifications& n = network->notifications();
    for (plat::ListenerList<>* opened : {&n.interstitialOpened, &n.rewardedOpened}) {
        visit(*opened, &AdSilence::AdOpened);
    }
    for (plat::ListenerList<>* closed : {&n.interstitialClosed, &n.rewardedClosed}) {
        visit(*closed, &AdSilence::AdClosed);
    }
    for (plat::ListenerList<const plat::AdError&>* failed :
         {&n.interstitialShowFailed, &n.rewardedShowFailed}) {
        visit(*failed, &AdSilence::AdShowFailed);
    }
}

void AdSilence::onActivated() {
    forEachSubscription([this](auto& list, auto handler) { list.add(this, handler); });
}

void AdSilence::onDeactivated() {
    forEachSubscription([this](auto& list, auto handler) { list.remove(this, handler); });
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
