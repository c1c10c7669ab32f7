#pragma once
// The haptic patterns a haptic trigger can play, from a light tick to a heavy thud.
#include <string_view>

namespace plat {

enum class HapticPattern { Selection, Success, Warning, Failure, LightImpact, MediumImpact, HeavyImpact };

std::string_view hapticPatternName(HapticPattern pattern);

} // namespace plat
