#pragma once
// Event-bus payload announcing an audio switch; for the switches value holds the new state as a bool.
#include "audio/TypeNotifySfx.h"

#include <any>
#include <utility>

namespace Vyn::Audio {

struct SfxNotifi {
    SfxNotifi(TypeNotifySfx pType, std::any pValue) : value(std::move(pValue)), type(pType) {}

    std::any value;
    TypeNotifySfx type;
};

} // namespace Vyn::Audio
