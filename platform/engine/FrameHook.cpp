/*
 * Ties a step's registration with the world to an object's lifetime, keeping the returned id for
 * removal.
 */
#include "platform/engine/FrameHook.h"

#include "platform/engine/World.h"

#include <utility>

namespace plat {

FrameHook::FrameHook(World& world, FramePhase phase, std::function<void()> step)
    : world_(world), id_(world.addFrameHook(phase, std::move(step))) {}

FrameHook::~FrameHook() {
    world_.removeFrameHook(id_);
}

} // namespace plat
