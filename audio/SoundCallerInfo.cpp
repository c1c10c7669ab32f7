/*
 * Files started sources in two steps, first by owner in the registry, then by group and condition
 * state inside that owner's record. Both steps search linearly and append on a miss, so entries
 * keep the order in which they were first filed.
 */
#include "audio/SoundCallerInfo.h"

#include <algorithm>

namespace Vyn::Audio {

SoundInfoFromCaller& SoundCallerInfo::registerSource(std::vector<SoundCallerInfo>& registry,
                                                     plat::SceneObject* owner, const std::string& groupName,
                                                     const std::string& conditionstate,
                                                     plat::AudioSource& source) {
    SoundCallerInfo* record = find(registry, owner);
    if (record == nullptr) {
        // Appending can reallocate the registry, so record is taken from the new element, and
        // pointers to other records obtained earlier are no longer valid.
        record = &registry.emplace_back(SoundCallerInfo{plat::Ref<plat::SceneObject>(owner), {}});
    }
    SoundInfoFromCaller& entry = record->findOrAddEntry(groupName, conditionstate);
    entry.audios.emplace_back(source);
    return entry;
}

SoundCallerInfo* SoundCallerInfo::find(std::vector<SoundCallerInfo>& registry, plat::SceneObject* owner) {
    // Compared with the live owner, so a record whose owner is gone is the record of no owner.
    auto record = std::find_if(registry.begin(), registry.end(),
                               [&](const SoundCallerInfo& info) { return info.owner == owner; });
    return record == registry.end() ? nullptr : &*record;
}

SoundInfoFromCaller& SoundCallerInfo::findOrAddEntry(const std::string& groupName,
                                                     const std::string& conditionstate) {
    auto entry = std::find_if(dictAudios.begin(), dictAudios.end(), [&](const SoundInfoFromCaller& info) {
        // Both strings must match: one group played with an empty state and with "Rain" gets two
        // entries.
        return info.groupName == groupName && info.conditionstate == conditionstate;
    });
    if (entry != dictAudios.end()) {
        return *entry;
    }
    // The reference holds until dictAudios next grows or loses an entry.
    return dictAudios.emplace_back(SoundInfoFromCaller{groupName, conditionstate, {}});
}

} // namespace Vyn::Audio
