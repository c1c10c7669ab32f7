#pragma once
// One row of the attribution table: the game's event name and the attribution network's token.
#include <string>

namespace Vyn {

struct AttributionEvent {
    std::string eventName;
    std::string token;
};

} // namespace Vyn
