#pragma once
// What a sound-effect group and a music group share: alternative clip sets played under one
// name, one of them chosen by weight at each play (ClipSetChoice), at the group's volume. The
// catalogue reads and opens both kinds with the same code.
#include <string>
#include <vector>

namespace Vyn::Audio {

template <class ClipSet> struct ClipGroup {
    std::string groupName;
    float volume = 1.0f;
    std::vector<ClipSet> clips;
};

} // namespace Vyn::Audio
