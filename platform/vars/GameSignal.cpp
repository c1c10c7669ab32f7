/*
 * Raises two listener lists in turn; components are keyed by address, so removal needs only the
 * same object.
 */
#include "platform/vars/GameSignal.h"

#include "platform/engine/Ref.h"
#include "platform/vars/SignalListener.h"

namespace plat {

void GameSignal::addListener(SignalListener& listener) {
    // Holding a Ref lets a raise skip a listener whose Ref yields null.
    components_.add(HandlerKey(&listener), [ref = Ref<SignalListener>(listener)] {
        if (SignalListener* live = ref.get()) {
            live->respond();
        }
    });
}

void GameSignal::removeListener(SignalListener& listener) {
    components_.remove(HandlerKey(&listener));
}

void GameSignal::Raise() {
    components_.raise();
    handlers_.raise();
}

} // namespace plat
