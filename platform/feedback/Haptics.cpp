#include "platform/feedback/Haptics.h"

#include "platform/engine/DebugLog.h"

#include <string>

namespace plat {

namespace {

struct Pulse {
    float strength;
    Uint32 milliseconds;
};

Pulse pulseOf(HapticPattern pattern) {
    switch (pattern) {
    case HapticPattern::Selection:
        return {0.2f, 15};
    case HapticPattern::Success:
        return {0.5f, 60};
    case HapticPattern::Warning:
        return {0.7f, 90};
    case HapticPattern::Failure:
        return {0.9f, 120};
    case HapticPattern::LightImpact:
        return {0.3f, 25};
    case HapticPattern::MediumImpact:
        return {0.6f, 40};
    case HapticPattern::HeavyImpact:
        return {1.0f, 60};
    }
    return {0.5f, 40};
}

} // namespace

std::string_view hapticPatternName(HapticPattern pattern) {
    switch (pattern) {
    case HapticPattern::Selection:
        return "Selection";
    case HapticPattern::Success:
        return "Success";
    case HapticPattern::Warning:
        return "Warning";
    case HapticPattern::Failure:
        return "Failure";
    case HapticPattern::LightImpact:
        return "LightImpact";
    case HapticPattern::MediumImpact:
        return "MediumImpact";
    case HapticPattern::HeavyImpact:
        return "HeavyImpact";
    }
    return "Unknown";
}

Haptics::~Haptics() {
    if (haptic_ != nullptr) {
        SDL_HapticClose(haptic_);
    }
    if (devicesOpen_) {
        SDL_QuitSubSystem(SDL_INIT_HAPTIC | SDL_INIT_GAMECONTROLLER);
    }
}

void Haptics::useDevices() {
    if (devicesOpen_ || SDL_InitSubSystem(SDL_INIT_HAPTIC | SDL_INIT_GAMECONTROLLER) != 0) {
        return;
    }
    devicesOpen_ = true;
    if (SDL_NumHaptics() > 0) {
        haptic_ = SDL_HapticOpen(0);
        if (haptic_ != nullptr && SDL_HapticRumbleInit(haptic_) != 0) {
            SDL_HapticClose(haptic_);
            haptic_ = nullptr;
        }
    }
}

bool Haptics::rumbleController(HapticPattern type, int controllerID) {
    const int count = SDL_NumJoysticks();
    for (int i = 0; i < count; ++i) {
        if ((controllerID >= 0 && i != controllerID) || !SDL_IsGameController(i)) {
            continue;
        }
        SDL_GameController* controller = SDL_GameControllerOpen(i);
        if (controller == nullptr) {
            continue;
        }
        const Pulse pulse = pulseOf(type);
        const auto strength = static_cast<Uint16>(pulse.strength * 0xFFFF);
        const bool rumbled =
            SDL_GameControllerRumble(controller, strength, strength, pulse.milliseconds) == 0;
        // The rumble outlives the handle: SDL keeps the device open while it plays.
        SDL_GameControllerClose(controller);
        if (rumbled) {
            return true;
        }
    }
    return false;
}

void Haptics::trigger(HapticPattern type, bool /*defaultToRegularVibrate*/, bool alsoRumble,
                      Component* /*runner*/, int controllerID) {
    bool felt = false;
    if (haptic_ != nullptr) {
        const Pulse pulse = pulseOf(type);
        felt = SDL_HapticRumblePlay(haptic_, pulse.strength, pulse.milliseconds) == 0;
    }
    if (devicesOpen_ && (!felt || alsoRumble)) {
        felt = rumbleController(type, controllerID) || felt;
    }
    if (!felt) {
        DebugLog::instance().line("Haptic: " + std::string(hapticPatternName(type)) +
                                  " (no vibration device)");
    }
}

} // namespace plat
