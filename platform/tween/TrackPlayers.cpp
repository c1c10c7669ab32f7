/*
 * Hands the frame's time step to the registered players in the Animate phase; handlers are keyed
 * by address and hold a plain reference, so a player must be removed before it is destroyed.
 */
#include "platform/tween/TrackPlayers.h"

#include "platform/engine/World.h"
#include "platform/tween/TrackPlayer.h"

namespace plat {

TrackPlayers::TrackPlayers(World& world)
    : world_(world), hook_(world, FramePhase::Animate, [this] { players_.raise(world_.time().deltaTime); }) {}

void TrackPlayers::add(TrackPlayer& player) {
    players_.add(HandlerKey(&player), [&player](float deltaTime) { player.advance(deltaTime); });
}

void TrackPlayers::remove(TrackPlayer& player) {
    players_.remove(HandlerKey(&player));
}

} // namespace plat
