/*
 * Compares with a std::any; a held const char* or selector counts as unequal.
 */
#include "audio/AudioGroupSelector.h"

namespace Vyn::Audio {

bool AudioGroupSelector::Equals(const std::any& other) const {
    const auto* text = std::any_cast<std::string>(&other);
    return text != nullptr && *text == groupName;
}

} // namespace Vyn::Audio
