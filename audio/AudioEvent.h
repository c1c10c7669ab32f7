#pragma once
// Event-bus event: a named custom moment for the audio triggers, for every listening component
// or, with a target, only for those on that object.
#include "platform/engine/Ref.h"
#include "platform/engine/SceneObject.h"

#include <string>

namespace Vyn::Audio {

struct AudioEvent {
    explicit AudioEvent(std::string pEvent, plat::SceneObject* pTarget = nullptr)
        : eventID(std::move(pEvent)), target(pTarget) {}

    std::string eventID;
    plat::Ref<plat::SceneObject> target;
};

} // namespace Vyn::Audio
