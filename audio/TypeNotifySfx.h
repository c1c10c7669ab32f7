#pragma once
// The kinds of audio notification on the event bus.
namespace Vyn::Audio {

enum class TypeNotifySfx { TurnSound = 0, TurnMusic = 1, PlaySound = 2, PlayMusic = 3, TurnVibration = 4 };

} // namespace Vyn::Audio
