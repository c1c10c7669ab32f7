/*
 * Opens and closes a panel by running one optional animation forwards or backwards. The public
 * calls end in playTowards, which sets the direction before playing, or in deactivate when there
 * is no animation to wait for. The deactivation after an animated close comes through the listener
 * that onCreated adds and onDestroyed removes.
 */
#include "framework/ui/UIElement.h"

#include "platform/engine/SceneObject.h"

namespace ZelvoEngine::UI {

using Direction = plat::TrackPlayer::Direction;

void UIElement::show() {
    show(false);
}

void UIElement::showRelative() {
    show(false);
}

void UIElement::show(bool imediately) {
    if (!object().activeSelf()) {
        object().setActive(true);
    }
    plat::TrackPlayer* player = localTweenShow.get();
    if (player == nullptr) {
        return;
    }
    playTowards(*player, Direction::Forward);
    if (imediately) {
        player->sample(1.0f);
    }
}

void UIElement::close() {
    plat::TrackPlayer* player = localTweenShow.get();
    if (player == nullptr) {
        deactivate();
        return;
    }
    playTowards(*player, Direction::Backward);
}

void UIElement::close(bool imediately) {
    if (!imediately) {
        return;
    }
    if (plat::TrackPlayer* player = localTweenShow.get()) {
        player->stop();
        player->setNormalizedTime(0.0f);
        player->sample(0.0f);
        // Raised by hand, so listeners of a finished close hear an immediate one too. The direct
        // deactivate below also serves a panel without an animation.
        player->arrivedBack().raise();
    }
    deactivate();
}

void UIElement::ShowBool(bool active) {
    if (active) {
        show(false);
    } else {
        close();
    }
}

void UIElement::Toogle() {
    if (!object().activeSelf()) {
        show(false);
        return;
    }
    plat::TrackPlayer* player = localTweenShow.get();
    if (player == nullptr) {
        close();
        return;
    }
    // The last direction decides, not the position: a panel caught while closing turns back to
    // opening, and one that is open or still opening starts to close.
    playTowards(*player,
                player->direction() == Direction::Backward ? Direction::Forward : Direction::Backward);
}

bool UIElement::isClosing() const {
    const plat::TrackPlayer* player = localTweenShow.get();
    // The direction stays Backward after a close has ended, so only a running player on an active
    // object counts as closing.
    return player != nullptr && object().activeSelf() && player->isRunning() &&
           player->direction() == Direction::Backward;
}

void UIElement::OnBack() {
    if (RegisterOnBack) {
        close();
    }
}

void UIElement::onCreated() {
    if (plat::TrackPlayer* player = localTweenShow.get()) {
        player->arrivedBack().add(this, &UIElement::deactivate);
    }
}

void UIElement::onDestroyed() {
    if (plat::TrackPlayer* player = localTweenShow.get()) {
        player->arrivedBack().remove(this, &UIElement::deactivate);
    }
}

void UIElement::playTowards(plat::TrackPlayer& player, Direction direction) {
    player.setDirection(direction);
    player.play();
}

void UIElement::deactivate() {
    object().setActive(false);
}

} // namespace ZelvoEngine::UI
