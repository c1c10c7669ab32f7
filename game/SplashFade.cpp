/*
 * Waits until a scene other than `startScene` is active, plays the fade once, and destroys its own
 * object when the track arrives at its end.
 */
#include "game/SplashFade.h"

#include "platform/engine/World.h"

namespace Kyrron {

void SplashFade::onCreated() {
    if (plat::TrackPlayer* player = fade.get()) {
        player->arrivedForward().add(this, &SplashFade::faded);
    }
}

void SplashFade::onStep() {
    plat::TrackPlayer* player = fade.get();
    if (started_ || player == nullptr || world().activeScene().name() == startScene) {
        return;
    }
    // Latched before playing, so later steps return early instead of starting the fade again.
    started_ = true;
    player->setDirection(plat::TrackPlayer::Direction::Forward);
    player->play();
}

void SplashFade::onDestroyed() {
    if (plat::TrackPlayer* player = fade.get()) {
        player->arrivedForward().remove(this, &SplashFade::faded);
    }
}

void SplashFade::faded() {
    world().destroy(object());
}

} // namespace Kyrron
