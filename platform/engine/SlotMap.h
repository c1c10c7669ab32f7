#pragma once
// Generation-checked table of non-owning entries: a freed slot bumps its generation, so every
// handle to the old occupant reads empty from then on, whatever reuses the slot.
#include "platform/engine/SlotId.h"

#include <cassert>
#include <vector>

namespace plat {

template <class T> class SlotMap {
public:
    SlotMap() { slots_.push_back({}); }

    SlotId insert(T* value) {
        std::uint32_t index;
        if (!free_.empty()) {
            index = free_.back();
            free_.pop_back();
        } else {
            index = static_cast<std::uint32_t>(slots_.size());
            slots_.push_back({});
        }
        slots_[index].value = value;
        return {index, slots_[index].generation};
    }

    void erase(SlotId id) {
        assert(get(id) != nullptr && "SlotMap::erase: the handle is stale or empty");
        Slot& slot = slots_[id.index];
        slot.value = nullptr;
        ++slot.generation;
        free_.push_back(id.index);
    }

    T* get(SlotId id) const {
        if (id.index == 0 || id.index >= slots_.size()) {
            return nullptr;
        }
        const Slot& slot = slots_[id.index];
        return slot.generation == id.generation ? slot.value : nullptr;
    }

    std::size_t size() const { return slots_.size() - 1 - free_.size(); }

private:
    struct Slot {
        T* value = nullptr;
        std::uint32_t generation = 1;
    };
    std::vector<Slot> slots_;
    std::vector<std::uint32_t> free_;
};

} // namespace plat
