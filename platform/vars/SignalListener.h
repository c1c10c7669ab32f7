#pragma once
// A component that listens to a GameSignal while it is active and then runs its responses
// (the scene-authored reaction to the signal).
#include "platform/engine/Component.h"

#include <functional>
#include <vector>

namespace plat {

class GameSignal;

class SignalListener : public Clonable<SignalListener> {
public:
    // The signal it listens to while it is active.
    struct Wiring {
        GameSignal& signal;
    };
    explicit SignalListener(const Wiring& wiring) : signal(wiring.signal) {}

    GameSignal& signal;
    std::vector<std::function<void()>> responses;

    void respond();

protected:
    void onActivated() override;
    void onDeactivated() override;
};

} // namespace plat
