#include "platform/vars/SignalListener.h"

#include "platform/vars/GameSignal.h"

namespace plat {

void SignalListener::respond() {
    auto run = responses;
    for (auto& response : run) {
        response();
    }
}

void SignalListener::onActivated() {
    if (signal != nullptr) {
        signal->addListener(*this);
    }
}

void SignalListener::onDeactivated() {
    if (signal != nullptr) {
        signal->removeListener(*this);
    }
}

} // namespace plat
