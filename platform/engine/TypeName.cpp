/*
 * Turns a type's runtime name into readable text through the C++ ABI demangler, or returns the raw
 * name if demangling fails.
 */
#include "platform/engine/TypeName.h"

#include <cxxabi.h>

#include <cstdlib>
#include <memory>

namespace plat {

std::string typeName(std::type_index type) {
    int status = 0;
    // The demangler allocates its buffer with malloc, so it must be released with free, not
    // delete.
    const std::unique_ptr<char, decltype(&std::free)> demangled(
        abi::__cxa_demangle(type.name(), nullptr, nullptr, &status), &std::free);
    return status == 0 ? std::string(demangled.get()) : std::string(type.name());
}

} // namespace plat
