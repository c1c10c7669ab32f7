/*
 * Plays a haptic pattern as one pulse, its strength and length read from a table. trigger() tries
 * the opened haptic device, then the game controllers, then the browser page, and logs a line when
 * none responds. The first two are skipped until useDevices() has succeeded, and the destructor
 * releases what that call opened.
 */
#include "platform/feedback/Haptics.h"

#include "platform/engine/DebugLog.h"

#include <iterator>
#include <string>

#ifdef __EMSCRIPTEN__
#include <emscripten/emscripten.h>
#endif

namespace plat {

namespace {

struct Pulse {
    float strength;
    Uint32 milliseconds;
};

struct PatternFeel {
    std::string_view name;
    Pulse pulse;
};

// One row per pattern, in the enum's order: its name for the log, and how hard and how long it rumbles.
constexpr PatternFeel kFeels[] = {
    {"Selection", {0.2f, 15}},   {"Success", {0.5f, 60}},     {"Warning", {0.7f, 90}},
    {"Failure", {0.9f, 120}},    {"LightImpact", {0.3f, 25}}, {"MediumImpact", {0.6f, 40}},
    {"HeavyImpact", {1.0f, 60}},
};
// HeavyImpact must stay the last enumerator: 6 + 1 matches the seven rows, so a pattern inserted
// before it without a row breaks the build.
static_assert(std::size(kFeels) == static_cast<std::size_t>(HapticPattern::HeavyImpact) + 1);

// A negative value becomes a huge index in the cast, so the one comparison rejects both ends.
const PatternFeel* feelOf(HapticPattern pattern) {
    const auto index = static_cast<std::size_t>(pattern);
    return index < std::size(kFeels) ? &kFeels[index] : nullptr;
}

Pulse pulseOf(HapticPattern pattern) {
    const PatternFeel* feel = feelOf(pattern);
    return feel != nullptr ? feel->pulse : Pulse{0.5f, 40};
}

// A phone's browser vibrates through the page: false where it cannot (no motor, no API).
bool vibratePage([[maybe_unused]] Pulse pulse) {
#ifdef __EMSCRIPTEN__
    return EM_ASM_INT({ return navigator.vibrate && navigator.vibrate($0) ? 1 : 0; }, pulse.milliseconds) !=
           0;
#else
    return false;
#endif
}

} // namespace

std::string_view hapticPatternName(HapticPattern pattern) {
    const PatternFeel* feel = feelOf(pattern);
    return feel != nullptr ? feel->name : "Unknown";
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
    // Set even if no haptic device opens below: controllers need only the subsystem, and the
    // destructor must quit it.
    devicesOpen_ = true;
    if (SDL_NumHaptics() > 0) {
        haptic_ = SDL_HapticOpen(0);
        // A device that cannot rumble is closed again, so a non-null haptic_ is ready to play.
        if (haptic_ != nullptr && SDL_HapticRumbleInit(haptic_) != 0) {
            SDL_HapticClose(haptic_);
            haptic_ = nullptr;
        }
    }
}

bool Haptics::rumbleController(HapticPattern type, int controllerID) {
    const int count = SDL_NumJoysticks();
    for (int i = 0; i < count; ++i) {
        // The ID counts plain joysticks too: with a joystick at 0 and a gamepad at 1, ID 0 matches
        // nothing and ID 1 the gamepad.
        if ((controllerID >= 0 && i != controllerID) || !SDL_IsGameController(i)) {
            continue;
        }
        SDL_GameController* controller = SDL_GameControllerOpen(i);
        if (controller == nullptr) {
            continue;
        }
        const Pulse pulse = pulseOf(type);
        // Scales 0..1 to the full 16-bit range: 0.5 gives 32767, and a strength above 1 would not
        // fit.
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
        // The call stands first so that a pulse already felt does not short-circuit it away when
        // alsoRumble asks for both.
        felt = rumbleController(type, controllerID) || felt;
    }
    felt = felt || vibratePage(pulseOf(type));
    if (!felt) {
        DebugLog::instance().line("Haptic: " + std::string(hapticPatternName(type)) +
                                  " (no vibration device)");
    }
}

} // namespace plat
