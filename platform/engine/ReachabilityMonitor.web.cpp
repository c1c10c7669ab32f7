#include "platform/engine/ReachabilityMonitor.h"

#include "platform/engine/World.h"

#include <emscripten/emscripten.h>

namespace plat {

// A page has no routing tables to read; the browser says whether it is connected.
Reachability ReachabilityMonitor::read(const ReachabilitySources&) {
    return EM_ASM_INT({ return navigator.onLine ? 1 : 0; }) != 0 ? Reachability::ViaLocalAreaNetwork
                                                                 : Reachability::NotReachable;
}

ReachabilityMonitor::ReachabilityMonitor(World& world, ReachabilitySources sources)
    : world_(world), sources_(std::move(sources)) {
    frameHook_ = world_.addFrameHook(FramePhase::Events, [this] {
        if (applying_->load()) {
            world_.settings().reachability = read(sources_);
        }
    });
}

ReachabilityMonitor::~ReachabilityMonitor() {
    world_.removeFrameHook(frameHook_);
}

// Every frame reads anew.
void ReachabilityMonitor::recheckNow() {}

void ReachabilityMonitor::hold() {
    applying_->store(false);
}

} // namespace plat
