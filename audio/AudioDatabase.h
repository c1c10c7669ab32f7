#pragma once
// The audio catalogue: every sound-effect and music group the game can play, read from a
// content file and reachable as GlobalConfigSerialized<AudioDatabase>::Instance() once loaded.
#include "audio/AudioGroupInfo.h"
#include "audio/MusicGroupInfo.h"
#include "framework/core/GlobalConfigSerialized.h"
#include "platform/audio/ClipLibrary.h"

#include <string>
#include <vector>

namespace Vyn::Audio {

class AudioDatabase : public ZelvoEngine::Core::GlobalConfigSerialized<AudioDatabase> {
public:
    std::vector<AudioGroupInfo> groups;
    std::vector<MusicGroupInfo> musics;

    // Authoring aids for pick lists of group names, in array order (duplicates kept).
    std::vector<std::string> ArrayGroupNameSound() const;
    std::vector<std::string> ArrayGroupNameMusics() const;

    // Reads "groups" and "musics"; a broken entry is a plat::ContentError naming the file and
    // the entry. Clip paths are only names here: openClips() finds the files.
    void readFields(const plat::FieldReader& fields) override;

    // Opens the sound file of every clip through the library, so each file is decoded once and
    // shared. A missing or undecodable file is a plat::ContentError naming the catalogue file
    // `file`, the group and the clip.
    void openClips(plat::ClipLibrary& library, const std::string& file);
};

} // namespace Vyn::Audio
