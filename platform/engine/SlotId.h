#pragma once
// The one weak handle of the engine: a slot index plus the generation that slot had when the
// handle was made. Index 0 is never used, so a zero handle is empty.
#include <cstdint>

namespace plat {

struct SlotId {
    std::uint32_t index = 0;
    std::uint32_t generation = 0;

    explicit operator bool() const { return index != 0; }
    friend bool operator==(SlotId, SlotId) = default;
};

} // namespace plat
