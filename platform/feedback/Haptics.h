#pragma once
// The haptic trigger (world.require<plat::Haptics>()). Once useDevices() has opened SDL's haptic
// and game-controller subsystems, a pattern rumbles the first haptic device, or a game
// controller with rumble, or in a phone's browser the page's vibration; with none of them (and
// always headless) it writes one debug-log line naming the pattern, so a run still shows what
// would have been felt.
#include "platform/engine/WorldService.h"
#include "platform/feedback/HapticPattern.h"

#include <SDL.h>

namespace plat {

class Component;
class World;

class Haptics : public OnDemandService {
public:
    explicit Haptics(World&) {}
    ~Haptics() override;
    Haptics(const Haptics&) = delete;
    Haptics& operator=(const Haptics&) = delete;

    void useDevices();

    // `runner` may run timed patterns (ours are single pulses and need none); controllerID
    // picks a game controller by index, -1 the first one.
    void trigger(HapticPattern type, bool defaultToRegularVibrate = false, bool alsoRumble = false,
                 Component* runner = nullptr, int controllerID = -1);

private:
    bool rumbleController(HapticPattern type, int controllerID);

    bool devicesOpen_ = false;
    SDL_Haptic* haptic_ = nullptr;
};

} // namespace plat
