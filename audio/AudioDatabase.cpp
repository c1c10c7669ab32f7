/*
 * Builds the audio catalogue in two steps. readFields turns the content file into sound and music
 * groups through shared templates, checking names, weights and play types on the way; at that
 * point a clip is only a path. openClips then walks the same groups and replaces each clip with
 * the one the library returns for its path, so it has to run after readFields, and again if the
 * fields are read again.
 */
#include "audio/AudioDatabase.h"

#include <limits>

namespace Vyn::Audio {

namespace {

template <class Group> std::vector<std::string> namesOf(const std::vector<Group>& groups) {
    std::vector<std::string> names;
    names.reserve(groups.size());
    for (const Group& group : groups) {
        names.push_back(group.groupName);
    }
    return names;
}

// Defaults come from the member initialisers of AudioElementInfo: an entry with nothing but "clip"
// gets volume 1, delay 0 and no loop. Changing an initialiser therefore changes what such entries
// mean.
AudioElementInfo readElement(const plat::FieldReader& entry) {
    AudioElementInfo element;
    element.clip = plat::AudioClip(entry.get<std::string>("clip"));
    if (element.clip.empty()) {
        entry.fail("clip", "is empty");
    }
    element.volume = entry.get<float>("volume", element.volume);
    element.delay = entry.get<float>("delay", element.delay);
    element.isLoop = entry.get<bool>("isLoop", element.isLoop);
    return element;
}

void readSet(const plat::FieldReader& entry, AudioElementInfos& set) {
    for (const plat::FieldReader& element : entry.array("elements")) {
        set.elements.push_back(readElement(element));
    }
    set.weight = entry.get<int>("weight", set.weight);
    if (set.weight < 0) {
        entry.fail("weight", "must not be negative");
    }
}

void readSet(const plat::FieldReader& entry, MusicElementInfos& set) {
    // The cast selects the overload for the plain set, which reads the elements and the weight;
    // without it this call would pick the music overload again and recurse without end.
    readSet(entry, static_cast<AudioElementInfos&>(set));
    const std::string playType = entry.get<std::string>("playType", "Sequence");
    if (playType == "Sequence") {
        set.playType = MusicPlayType::Sequence;
    } else if (playType == "All") {
        set.playType = MusicPlayType::All;
    } else {
        entry.fail("playType", "expected \"Sequence\" or \"All\", not \"" + playType + "\"");
    }
}

template <class Group> Group readGroup(const plat::FieldReader& entry) {
    Group group;
    group.groupName = entry.get<std::string>("groupName");
    if (group.groupName.empty()) {
        entry.fail("groupName", "is empty");
    }
    group.volume = entry.get<float>("volume", group.volume);
    // The weighted choice adds the weights up in an int.
    long long total = 0;
    for (const plat::FieldReader& set : entry.optionalArray("clips")) {
        // The set type of the group chooses the overload, so playType is read for music groups
        // only.
        readSet(set, group.clips.emplace_back());
        total += group.clips.back().weight;
        // Checked after every set and in a wider type, so the sum itself cannot overflow: weights
        // 2147483647 and 1 give 2147483648 and fail at the second set. A total of exactly
        // 2147483647 passes.
        if (total > std::numeric_limits<int>::max()) {
            entry.fail("clips",
                       "the weights add up to more than " + std::to_string(std::numeric_limits<int>::max()));
        }
    }
    return group;
}

template <class Group>
std::vector<Group> readGroups(const plat::FieldReader& fields, const std::string& field) {
    std::vector<Group> groups;
    for (const plat::FieldReader& entry : fields.optionalArray(field)) {
        groups.push_back(readGroup<Group>(entry));
    }
    return groups;
}

template <class Group>
void openClipsOf(std::vector<Group>& groups, const char* field, plat::ClipLibrary& library,
                 const std::string& file) {
    for (std::size_t g = 0; g < groups.size(); ++g) {
        for (auto& set : groups[g].clips) {
            for (AudioElementInfo& element : set.elements) {
                try {
                    // When get throws, the assignment has not happened, so element.clip still
                    // holds the path that the message below quotes. Clips are replaced in place:
                    // those before a failing one stay opened.
                    element.clip = library.get(element.clip.path());
                } catch (const plat::ClipError& e) {
                    throw plat::ContentError(file + ": '" + field + "[" + std::to_string(g) + "]' (group \"" +
                                             groups[g].groupName + "\"): clip \"" + element.clip.path() +
                                             "\": " + e.what());
                }
            }
        }
    }
}

} // namespace

// Call before anything reads an element through Clip(): the first read copies the clip into
// cacheClip, and a copy taken earlier would keep the clip that was not yet opened.
void AudioDatabase::openClips(plat::ClipLibrary& library, const std::string& file) {
    openClipsOf(groups, "groups", library, file);
    openClipsOf(musics, "musics", library, file);
}

std::vector<std::string> AudioDatabase::ArrayGroupNameSound() const {
    return namesOf(groups);
}

std::vector<std::string> AudioDatabase::ArrayGroupNameMusics() const {
    return namesOf(musics);
}

void AudioDatabase::readFields(const plat::FieldReader& fields) {
    // Read both before keeping either, so a broken file leaves the catalogue as it was.
    std::vector<AudioGroupInfo> readSounds = readGroups<AudioGroupInfo>(fields, "groups");
    std::vector<MusicGroupInfo> readMusics = readGroups<MusicGroupInfo>(fields, "musics");
    groups = std::move(readSounds);
    musics = std::move(readMusics);
}

} // namespace Vyn::Audio
