#pragma once
// A test world with a sound manager wired as the game wires it: three switch mirrors, a prefs
// store in a temporary data directory and a small catalogue built in code whose clips are the
// quarter-second test tone, so every play state can be checked on the fixed clock.
#include "tests/support/CapturedLog.h"
#include "tests/support/TempDir.h"

#include "audio/AudioDatabase.h"
#include "audio/VynSoundManager.h"
#include "platform/audio/AudioOutput.h"
#include "platform/audio/ClipLibrary.h"
#include "platform/engine/PrefsStore.h"
#include "platform/engine/World.h"

#include <gtest/gtest.h>

#include <set>
#include <string>
#include <vector>

namespace kyrtest {

class SoundWorld : public ::testing::Test {
protected:
    using Manager = Vyn::Audio::VynSoundManager;

    static constexpr double kToneSeconds = 0.25;

    SoundWorld() {
        Manager::PoolInGameAudios.clear();
        world.installService(std::make_unique<plat::PrefsStore>(dataDir.path()));
    }

    plat::PrefsStore& prefs() { return world.require<plat::PrefsStore>(); }
    plat::AudioOutput& output() { return world.require<plat::AudioOutput>(); }

    // The test tone under another name: objects are named after their clip.
    plat::AudioClip clip(const std::string& name) {
        plat::AudioClip tone = library.get("tone_250ms.ogg");
        return plat::AudioClip("audio/" + name + ".ogg", tone.data());
    }

    Vyn::Audio::AudioElementInfo element(const std::string& name, float volume = 1.0f, float delay = 0.0f,
                                         bool isLoop = false) {
        Vyn::Audio::AudioElementInfo e;
        e.clip = clip(name);
        e.volume = volume;
        e.delay = delay;
        e.isLoop = isLoop;
        return e;
    }

    // A group of one set per element list, with the given weights (1 when not given).
    template <class Group>
    Group& addGroup(std::vector<Group>& groups, const std::string& name,
                    std::vector<std::vector<Vyn::Audio::AudioElementInfo>> sets,
                    std::vector<int> weights = {}, float volume = 1.0f) {
        Group& group = groups.emplace_back();
        group.groupName = name;
        group.volume = volume;
        for (std::size_t i = 0; i < sets.size(); ++i) {
            auto& set = group.clips.emplace_back();
            set.elements = std::move(sets[i]);
            set.weight = i < weights.size() ? weights[i] : 1;
        }
        return group;
    }
    Vyn::Audio::AudioGroupInfo& addSound(const std::string& name,
                                         std::vector<std::vector<Vyn::Audio::AudioElementInfo>> sets,
                                         std::vector<int> weights = {}, float volume = 1.0f) {
        return addGroup(catalogue.groups, name, std::move(sets), std::move(weights), volume);
    }
    Vyn::Audio::MusicGroupInfo& addMusic(const std::string& name,
                                         std::vector<std::vector<Vyn::Audio::AudioElementInfo>> sets,
                                         std::vector<int> weights = {}, float volume = 1.0f) {
        return addGroup(catalogue.musics, name, std::move(sets), std::move(weights), volume);
    }

    // The manager on its own object, wired before it wakes, as the game does.
    Manager& startManager() {
        catalogue.onFieldsRead();
        Manager* made = nullptr;
        world.createObject("SoundManager", nullptr, [&](plat::SceneObject& object) {
            made = &object.addComponent<Manager>();
            made->sfx = &sfx;
            made->music = &music;
            made->vibrate = &vibrate;
            made->database = &catalogue;
        });
        return *made;
    }

    std::vector<plat::AudioSource*> playingSources() {
        std::vector<plat::AudioSource*> playing;
        for (plat::AudioSource* source : world.findAll<plat::AudioSource>(true)) {
            if (source->isPlaying()) {
                playing.push_back(source);
            }
        }
        return playing;
    }

    void frames(int count) {
        for (int i = 0; i < count; ++i) {
            world.frame();
        }
    }

    // Runs frames until `seconds` of game time have passed.
    void wait(double seconds) {
        const double until = world.time().time + seconds;
        while (world.time().time + 1e-7 < until) {
            world.frame();
        }
    }

    // Declared before the world: the assets outlive the objects that point at them.
    CapturedLog log;
    TempDir dataDir;
    plat::ClipLibrary library{KYRRON_SOURCE_CONTENT_DIR "/../tests/platform/audio/data"};
    plat::SharedBool sfx;
    plat::SharedBool music;
    plat::SharedBool vibrate;
    Vyn::Audio::AudioDatabase catalogue;
    plat::World world;
};

} // namespace kyrtest
