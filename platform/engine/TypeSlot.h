#pragma once
// Small dense numbers for types, handed out on first use and fixed for the run, one sequence per
// `Family`: a table indexed by them answers "which type is this" without comparing type names,
// as a map keyed by std::type_index does on every look-up (it hashes and compares the names).
#include <cstddef>

namespace plat {

template <class Family> class TypeSlots {
public:
    template <class T> static std::size_t of() {
        static const std::size_t slot = next_++;
        return slot;
    }

private:
    static inline std::size_t next_ = 0;
};

} // namespace plat
