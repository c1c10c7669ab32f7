#pragma once
// Authored: the audio actions to run at one moment of a scene object's life, or on a custom event.
#include "audio/AudioAction.h"
#include "audio/EventAudiBehaviorType.h"

#include <string>
#include <vector>

namespace Vyn::Audio {

struct AudioController {
    EventAudiBehaviorType eventType = EventAudiBehaviorType::onEnable;
    // The custom event's name; onCustomEvent only.
    std::string eventID;
    std::vector<AudioAction> action;
};

} // namespace Vyn::Audio
