#include "audio/SoundCallerInfo.h"

#include <algorithm>

namespace Vyn::Audio {

SoundInfoFromCaller& SoundCallerInfo::registerSource(std::vector<SoundCallerInfo>& registry,
                                                     plat::SceneObject* owner, const std::string& groupName,
                                                     const std::string& conditionstate,
                                                     plat::Component& source) {
    const plat::Ref<plat::SceneObject> wanted(owner);
    auto record = std::find_if(registry.begin(), registry.end(),
                               [&](const SoundCallerInfo& info) { return info.owner == wanted; });
    if (record == registry.end()) {
        registry.push_back(SoundCallerInfo{wanted, {}});
        record = std::prev(registry.end());
    }
    SoundInfoFromCaller& entry = record->findOrAddEntry(groupName, conditionstate);
    entry.audios.emplace_back(source);
    return entry;
}

SoundInfoFromCaller& SoundCallerInfo::findOrAddEntry(const std::string& groupName,
                                                     const std::string& conditionstate) {
    auto entry = std::find_if(dictAudios.begin(), dictAudios.end(), [&](const SoundInfoFromCaller& info) {
        return info.groupName == groupName && info.conditionstate == conditionstate;
    });
    if (entry != dictAudios.end()) {
        return *entry;
    }
    return dictAudios.emplace_back(SoundInfoFromCaller{groupName, conditionstate, {}});
}

} // namespace Vyn::Audio
