#pragma once
// Event-bus event: a new scene has been loaded. The integrating game raises it; the sound
// manager tidies its sources on it.
namespace Vyn::Audio {

class LoadNewSceneEvent {};

} // namespace Vyn::Audio
