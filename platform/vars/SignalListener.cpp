/*
 * Ties a component's registration with its signal to its activation.
 */
#include "platform/vars/SignalListener.h"

#include "platform/vars/GameSignal.h"

namespace plat {

void SignalListener::respond() {
    // Running a copy lets a response change `responses` mid-loop.
    auto run = responses;
    for (auto& response : run) {
        response();
    }
}

void SignalListener::onActivated() {
    signal.addListener(*this);
}

void SignalListener::onDeactivated() {
    signal.removeListener(*this);
}

} // namespace plat
