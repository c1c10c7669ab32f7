#pragma once
// One owner's record in a registry of started sound sources (at most one record per owner),
// with one entry per played group and condition state.
#include "audio/SoundInfoFromCaller.h"
#include "platform/engine/SceneObject.h"

#include <string>
#include <vector>

namespace Vyn::Audio {

struct SoundCallerInfo {
    plat::Ref<plat::SceneObject> owner;
    std::vector<SoundInfoFromCaller> dictAudios;

    // Files a started source under its owner, group and condition state, appending the owner's
    // record and the entry when they do not exist yet. A destroyed owner reads empty, so an
    // empty owner shares the record of the owners that are gone.
    static SoundInfoFromCaller& registerSource(std::vector<SoundCallerInfo>& registry,
                                               plat::SceneObject* owner, const std::string& groupName,
                                               const std::string& conditionstate, plat::AudioSource& source);
    // The owner's record, or null. An empty owner finds the record of owners that are gone.
    static SoundCallerInfo* find(std::vector<SoundCallerInfo>& registry, plat::SceneObject* owner);

    // The first entry for the group and condition state, created empty when there is none.
    SoundInfoFromCaller& findOrAddEntry(const std::string& groupName, const std::string& conditionstate);
};

} // namespace Vyn::Audio
