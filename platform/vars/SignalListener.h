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
    GameSignal* signal = nullptr;
    std::vector<std::function<void()>> responses;

    void respond();

protected:
    void onActivated() override;
    void onDeactivated() override;
};

} // namespace plat
