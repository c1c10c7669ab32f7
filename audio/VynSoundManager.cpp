/*
 * Plays catalogue groups by name and keeps the sound, music and vibration switches in step with
 * what is audible. A play checks its condition state, picks one clip set by weight and starts that
 * set's elements at once or after their own delays. Music with an owner is filed in musicCallers
 * and looping effects in callers, and the stops, volume changes and switches later find their
 * sources there; one-shot effects go back to a pool when their clip ends. OnCreated has to run
 * before activation or any switch setter, because it supplies the shared bools they dereference.
 */
#include "audio/VynSoundManager.h"

#include "audio/ClipSetChoice.h"
#include "audio/SfxNotifi.h"
#include "framework/ZvEventManager.h"
#include "platform/audio/AudioOutput.h"
#include "platform/engine/PrefsStore.h"
#include "platform/feedback/Haptics.h"
#include "platform/tween/Tweens.h"

#include <algorithm>

namespace Vyn::Audio {

namespace {

using Catalogue = ZelvoEngine::Core::GlobalConfigSerialized<AudioDatabase>;

// A destroyed object still has memory until the end of the frame; it counts as missing at once.
bool present(const plat::SceneObject* object) {
    return object != nullptr && !object->isDoomed();
}

// A world without a preferences store (a test's) starts with every switch on and keeps nothing.
bool storedOn(plat::World& world, const char* key) {
    const plat::PrefsStore* prefs = world.ifInstalled<plat::PrefsStore>();
    // Only a stored 1 is on: 0, 2 or -1 all read as off.
    return (prefs != nullptr ? prefs->getInt(key, 1) : 1) == 1;
}

// Every live source of every entry of every record, in list order.
template <class Visit> void forEachTracked(std::vector<SoundCallerInfo>& registry, Visit visit) {
    // The visitor must not add or remove records, entries or sources: these loops run over the
    // live vectors, and a change of size would invalidate their iterators.
    for (SoundCallerInfo& record : registry) {
        for (SoundInfoFromCaller& entry : record.dictAudios) {
            for (const plat::Ref<plat::AudioSource>& ref : entry.audios) {
                if (plat::AudioSource* source = ref.get()) {
                    visit(*source);
                }
            }
        }
    }
}

// The returned function holds a plain reference, so it must not run once the source is gone. The
// tweens built from it name the source as their target.
std::function<float()> volumeOf(plat::AudioSource& source) {
    return [&source] { return source.volume; };
}

std::function<void(float)> setVolumeOf(plat::AudioSource& source) {
    return [&source](float volume) { source.volume = volume; };
}

// A fade time of exactly 0 sets the target at once (and the delay plays no part); any other
// fades from silence after the delay.
void fadeIn(plat::AudioSource& source, float target, float pSmoothTime, float delay) {
    if (pSmoothTime == 0.0f) {
        source.volume = target;
        return;
    }
    // Silenced at once, not when the delay ends, so a source that starts playing right after this
    // call is not heard while the fade waits.
    source.volume = 0.0f;
    source.world().require<plat::Tweens>().play(plat::FloatTween{.getter = volumeOf(source),
                                                                 .setter = setVolumeOf(source),
                                                                 .to = target,
                                                                 .duration = pSmoothTime,
                                                                 .delay = delay,
                                                                 .target = &source});
}

// Waits, fades out (unless the fade time is 0), then switches the object off, which frees it
// for the next play of its clip.
void fadeOutAndSwitchOff(plat::AudioSource& source, float pTimeSmooth, float delay) {
    // The steps run one after another: with a delay of 1 and a fade time of 2, the fade starts at
    // 1 s and the object goes off at 3 s. With a fade time of 0 the sound keeps its volume for 1 s
    // and is then cut.
    plat::TweenSequence sequence;
    sequence.target = &source;
    sequence.appendInterval(delay);
    if (pTimeSmooth != 0.0f) {
        sequence.append(
            {.getter = volumeOf(source), .setter = setVolumeOf(source), .to = 0.0f, .duration = pTimeSmooth});
    }
    sequence.appendCallback([&source] { source.object().setActive(false); });
    source.world().require<plat::Tweens>().play(std::move(sequence));
}

// Compares the group name alone. A group played under two condition states has two entries, and
// the one filed earlier is returned.
SoundInfoFromCaller* firstEntry(SoundCallerInfo* record, const std::string& groupName) {
    if (record == nullptr) {
        return nullptr;
    }
    auto entry = std::find_if(record->dictAudios.begin(), record->dictAudios.end(),
                              [&](const SoundInfoFromCaller& e) { return e.groupName == groupName; });
    return entry == record->dictAudios.end() ? nullptr : &*entry;
}

void eraseEntry(SoundCallerInfo& record, const SoundInfoFromCaller& entry) {
    // The index comes from the entry's address, so the entry must be the element inside this
    // record, not a copy. Erasing leaves references to it and to later entries invalid.
    record.dictAudios.erase(record.dictAudios.begin() + (&entry - record.dictAudios.data()));
}

// Switches off the sources of the owner's first entry that `matches`, then forgets the entry.
template <class Match>
void switchOffEntry(std::vector<SoundCallerInfo>& registry, plat::SceneObject* owner, Match matches) {
    SoundCallerInfo* record = SoundCallerInfo::find(registry, owner);
    if (record == nullptr) {
        return;
    }
    auto entry = std::find_if(record->dictAudios.begin(), record->dictAudios.end(), matches);
    if (entry == record->dictAudios.end()) {
        return;
    }
    for (const plat::Ref<plat::AudioSource>& ref : entry->audios) {
        if (plat::AudioSource* source = ref.get()) {
            source->object().setActive(false);
        }
    }
    // The owner's record stays, even when this was its last entry; OnLoadNewScene removes records
    // left empty.
    record->dictAudios.erase(entry);
}

bool poolHolds(const plat::Ref<plat::AudioSource>& source) {
    const auto& pool = VynSoundManager::PoolInGameAudios;
    // Compared by id because the source may already be destroyed: releaseOneShot needs to
    // recognise a pool entry whose ref reads empty.
    return std::any_of(pool.begin(), pool.end(),
                       [&](const auto& entry) { return entry.id() == source.id(); });
}

void dropFromPool(const plat::Ref<plat::AudioSource>& source) {
    auto& pool = VynSoundManager::PoolInGameAudios;
    pool.erase(std::remove_if(pool.begin(), pool.end(),
                              [&](const auto& entry) { return entry.id() == source.id(); }),
               pool.end());
}

} // namespace

// ---------------------------------------------------------------- life cycle

void VynSoundManager::OnCreated() {
    // The base step goes first, since it settles which manager is the instance, and the comparison
    // after it depends on that.
    PersistentSingleton::OnCreated();
    // A duplicate that the base step condemned reads the settings for itself alone.
    const bool kept = InstanceRaw() == this;
    sfxOn = loadSwitch(sfx, "Sound", kept);
    musicOn = loadSwitch(music, "Music", kept);
    vibaration = loadSwitch(vibrate, "Vibration", kept);
}

// The stored setting becomes the switch's value; nothing plays yet, so it is applied as it is. A
// duplicate that the base step condemned leaves the switches it was wired alone.
bool VynSoundManager::loadSwitch(plat::SharedBool*& value, const char* key, bool kept) {
    const bool on = storedOn(world(), key);
    if (value == nullptr) {
        // The parameter is a bare pointer, so ownSwitches_ keeps the new bool alive. The bool has
        // its own allocation, and its address holds when the list grows.
        value = ownSwitches_.emplace_back(std::make_shared<plat::SharedBool>()).get();
        value->setValue(on);
    } else if (kept) {
        value->setValue(on);
    }
    return on;
}

void VynSoundManager::onActivated() {
    // From now on an assigned shared bool is a switch written, whoever assigns it.
    forEachSwitch([this](plat::SharedBool& value, const Switch& each) {
        value.changed().addHandler(this, each.handler);
    });
    // While this is false, writeSwitch applies a value itself; from here on it leaves that to the
    // handlers just added. Setting it before the catch-up keeps a write made during the catch-up
    // from being applied twice.
    hearing_ = true;
    // A switch flipped while the manager was not listening is applied now.
    forEachSwitch([this](plat::SharedBool& value, const Switch& each) {
        // Compared with the value last applied. If music was on and its shared bool was set to
        // false while the manager slept, the music handler runs now; a switch that did not move is
        // neither stored nor announced again.
        if (value.value() != this->*each.applied) {
            (this->*each.handler)();
        }
    });
    // Scene changes tidy the pool and the loop registry.
    world().require<plat::EventBus>().subscribe(this, &VynSoundManager::OnLoadNewScene);
}

void VynSoundManager::onDeactivated() {
    // Removes the same object and handler pairs that onActivated added, so a later activation does
    // not leave two subscriptions.
    forEachSwitch([this](plat::SharedBool& value, const Switch& each) {
        value.changed().removeHandler(this, each.handler);
    });
    hearing_ = false;
    world().require<plat::EventBus>().unsubscribe(this, &VynSoundManager::OnLoadNewScene);
}

void VynSoundManager::onFirstFrame() {
    for (const plat::Ref<plat::AudioSource>& source : preloadSource) {
        if (source) {
            source->object().setActive(false);
        }
    }
}

// ---------------------------------------------------------------- switches

void VynSoundManager::storeSwitch(const char* key, bool on) {
    if (auto* prefs = world().ifInstalled<plat::PrefsStore>()) {
        // Written as 1 or 0 to match storedOn, which takes nothing but 1 for on.
        prefs->setInt(key, on ? 1 : 0);
    }
}

// Stores the value even when it did not change, and returns whether it did, so that callers
// announce real changes alone. The field is set before the caller raises its event, so listeners
// already see the new state.
bool VynSoundManager::turn(bool& field, const char* key, bool on) {
    const bool changed = field != on;
    field = on;
    storeSwitch(key, on);
    return changed;
}

// Written where every screen reads it; the change handler hears it and applies it, or, while the
// manager is asleep, it is applied here.
void VynSoundManager::writeSwitch(plat::SharedBool& value, bool on, void (VynSoundManager::*apply)(bool)) {
    value.setValue(on);
    if (!hearing_) {
        (this->*apply)(on);
    }
}

void VynSoundManager::SfxOn(bool value) {
    // The shared bool may be null until OnCreated has supplied one, so none of the three setters
    // may be called earlier.
    writeSwitch(*sfx, value, &VynSoundManager::applySfx);
}

void VynSoundManager::MusicOn(bool value) {
    writeSwitch(*music, value, &VynSoundManager::applyMusic);
}

void VynSoundManager::Vibration(bool value) {
    writeSwitch(*vibrate, value, &VynSoundManager::applyVibration);
}

void VynSoundManager::applySfx(bool on) {
    if (!turn(sfxOn, "Sound", on)) {
        return;
    }
    // Loops keep playing silently while effects are off, and come back at full volume.
    forEachTracked(callers, [on](plat::AudioSource& source) {
        // A switched-off object belongs to a loop that was already stopped, so its volume is left
        // alone.
        if (!source.object().activeSelf() || !source.loop) {
            return;
        }
        // Silenced rather than stopped, so the loop keeps its place and there is nothing to
        // restart when effects come back.
        if (!on) {
            source.volume = 0.0f;
        } else if (source.isPlaying()) {
            source.volume = 1.0f;
        }
    });
    ZvEventManager::TriggerEvent(SfxNotifi(TypeNotifySfx::TurnSound, on));
}

void VynSoundManager::applyMusic(bool on) {
    if (turn(musicOn, "Music", on)) {
        ZvEventManager::TriggerEvent(SfxNotifi(TypeNotifySfx::TurnMusic, on));
    }
    // Runs even when the switch did not change, unlike applySfx, which returns early. Switched-off
    // objects are skipped, so music that has been stopped is not resumed.
    forEachTracked(musicCallers, [on](plat::AudioSource& source) {
        if (source.object().activeSelf()) {
            on ? source.resume() : source.pause();
        }
    });
}

void VynSoundManager::applyVibration(bool on) {
    if (turn(vibaration, "Vibration", on)) {
        ZvEventManager::TriggerEvent(SfxNotifi(TypeNotifySfx::TurnVibration, on));
    }
}

void VynSoundManager::OnChangeSoundSetting() {
    // Reads the shared bool instead of taking an argument, so the same handler serves a change
    // event and the catch-up in onActivated, where no event was raised.
    applySfx(sfx->value());
}
void VynSoundManager::OnChangeMusicSetting() {
    applyMusic(music->value());
}
void VynSoundManager::OnChangeVibrationSetting() {
    applyVibration(vibrate->value());
}

void VynSoundManager::MuteAll() {
    // Acts on the output as a whole: switches, stored settings and the sources' own volumes stay
    // as they are, so there is nothing to restore but this one value.
    world().require<plat::AudioOutput>().setGlobalVolume(0.0f);
}

void VynSoundManager::UnMuteAll() {
    world().require<plat::AudioOutput>().setGlobalVolume(1.0f);
    // Sets the volume a second time at the end of the frame, so the output ends the frame at 1
    // even if something lowered it after this call.
    startRoutine(ResumeVolume());
}

plat::Routine VynSoundManager::ResumeVolume() {
    co_await plat::endOfFrame();
    world().require<plat::AudioOutput>().setGlobalVolume(1.0f);
}

void VynSoundManager::Haptic(plat::HapticPattern type, bool defaultToRegularVibrate, bool alsoRumble,
                             plat::Component* runner, int controllerID) {
    if (Vibration()) {
        world().require<plat::Haptics>().trigger(type, defaultToRegularVibrate, alsoRumble, runner,
                                                 controllerID);
    }
}

bool VynSoundManager::checkStateCondition(const std::string& pState) const {
    // An empty state gets no special treatment here; the play methods test for it first and treat
    // it as no condition.
    return std::find(states.begin(), states.end(), pState) != states.end();
}

// Both parameters are taken by value because the routine outlives the call that started it;
// references would dangle after the wait.
plat::Routine VynSoundManager::delayAction(float pDelay, std::function<void()> pAction) {
    co_await plat::waitSeconds(pDelay);
    pAction();
}

void VynSoundManager::startAfter(float delay, std::function<void()> start) {
    // With a delay of exactly 0 the source is registered before the play call returns, so a stop
    // made right after it finds the entry. With any other delay there is no entry until the wait
    // ends, and an earlier stop does not cancel the start.
    if (delay == 0.0f) {
        start();
    } else {
        startRoutine(delayAction(delay, std::move(start)));
    }
}

// ---------------------------------------------------------------- music

void VynSoundManager::PlayMusic(const std::string& pGroupName, bool singleton, plat::SceneObject* pOwner,
                                const std::string& conditionstate, float pSmoothTime, float delay) {
    AudioDatabase* catalogue = Catalogue::Instance();
    if (catalogue == nullptr) {
        return;
    }
    // Does not stop at the first match: groups that share a name all play.
    for (MusicGroupInfo& group : catalogue->musics) {
        if (group.groupName == pGroupName) {
            PlayMusic(group, singleton, pOwner, conditionstate, pSmoothTime, delay);
        }
    }
}

void VynSoundManager::PlayMusic(MusicGroupInfo& pInfo, bool singleton, plat::SceneObject* pOwner,
                                const std::string& conditionstate, float pSmoothTime, float delay) {
    // Checked at the request and not again when an element's delay ends, so a state dropped in
    // between does not hold the sound back.
    if (!conditionstate.empty() && !checkStateCondition(conditionstate)) {
        return;
    }
    const float factor = pInfo.volume;
    // Drawn on every play, also when a preloaded set wins, so the random sequence is the same.
    const int r = ClipSetChoice::draw(pInfo.clips, world().random());
    int chosen = ClipSetChoice::kNone;
    // A preloaded choice serves one play. It is erased here, and the next play of the group goes
    // back to the weighted draw.
    if (auto cached = preloadCache.find(pInfo.groupName); cached != preloadCache.end()) {
        chosen = cached->second;
        preloadCache.erase(cached);
    }
    // Covers both no preloaded choice, which is kNone, and an index beyond the group's present
    // list.
    if (chosen < 0 || chosen >= static_cast<int>(pInfo.clips.size())) {
        // Weights 2, 0 and 3 give r from 0 to 4: 0 and 1 pick the first set, 2 to 4 the third. The
        // second is never picked, since it leaves the running total at 2.
        chosen = ClipSetChoice::pick(pInfo.clips, r);
    }
    // Reached when the group has no sets or all weights are 0: r is then 0 and no running total
    // exceeds it.
    if (chosen == ClipSetChoice::kNone) {
        return;
    }
    // Held as a weak reference because elements may start later. If the owner is destroyed during
    // the wait, the music still starts but is not tracked.
    const plat::Ref<plat::SceneObject> owner(present(pOwner) ? pOwner : nullptr);
    for (AudioElementInfo& element : pInfo.clips[static_cast<std::size_t>(chosen)].elements) {
        if (!element.Clip().empty()) {
            // The names and the owner are copied, but the element is held by reference into the
            // catalogue, so its clip sets must stay in place until the delay has passed.
            startAfter(element.delay, [=, this, &element, group = pInfo.groupName] {
                startMusicElement(element, group, singleton, factor, owner, conditionstate, pSmoothTime,
                                  delay);
            });
        }
    }
}

void VynSoundManager::startMusicElement(AudioElementInfo& element, const std::string& groupName,
                                        bool singleton, float factor,
                                        const plat::Ref<plat::SceneObject>& owner,
                                        const std::string& conditionstate, float pSmoothTime, float delay) {
    // The element's own delay is already over; the delay passed on here postpones the fade-in
    // alone. Volumes multiply, so a group at 0.5 and an element at 0.8 give a factor of 0.4. A
    // null result means a singleton was already playing, and its source is not registered a second
    // time.
    plat::AudioSource* source =
        PlayBackgroundMusic(element.Clip(), singleton, factor * element.volume, pSmoothTime, delay);
    // Music without an owner is not tracked: no stop, volume change or switch reaches it.
    if (owner && source != nullptr) {
        SoundCallerInfo::registerSource(musicCallers, owner.get(), groupName, conditionstate, *source);
    }
}

plat::AudioSource* VynSoundManager::PlayBackgroundMusic(const plat::AudioClip& Music, bool singleton,
                                                        float pFactorVolume, float pSmoothTime, float delay) {
    plat::SceneObject* freeObject = nullptr;
    plat::SceneObject* busyObject = nullptr;
    const std::string name = Music.name();
    // Holders are found by clip name, so different clips with the same name share them. With
    // several matches the last child wins. A doomed child is still listed until the end of the
    // frame and must not be reused.
    for (const auto& child : object().children()) {
        if (child->name() == name && !child->isDoomed()) {
            (child->activeSelf() ? busyObject : freeObject) = child.get();
        }
    }
    const float target = SfxVolume * pFactorVolume;
    if (busyObject != nullptr && singleton) {
        // Already playing: only faded in again; the caller registers nothing.
        if (plat::AudioSource* playing = busyObject->getComponent<plat::AudioSource>()) {
            // With a fade time other than 0 the playing track drops to silence first and then
            // rises again.
            fadeIn(*playing, target, pSmoothTime, delay);
        }
        return nullptr;
    }
    // Without singleton, a busy holder does not block the play: a free one is reused or another
    // child of the same name is created, and both sound together.
    plat::SceneObject& holder = freeObject != nullptr ? *freeObject : object().createChild(name);
    plat::AudioSource* source = holder.getComponent<plat::AudioSource>();
    if (source == nullptr) {
        source = &holder.addComponent<plat::AudioSource>();
    }
    source->clip = Music;
    holder.setActive(true);
    // Set before play(), so a reused source does not start at the volume its last use left behind.
    fadeIn(*source, target, pSmoothTime, delay);
    source->loop = true;
    source->play();
    if (!musicOn) {
        // Started paused: the music switch resumes it (when it is tracked).
        source->pause();
    }
    return source;
}

void VynSoundManager::PlayBackgroundMusic(plat::AudioSource& Music) {
    if (plat::AudioSource* current = _backgroundMusic.get()) {
        // The same clip, or another of the same name, counts as the current track: that source
        // carries on, and the new one is neither started nor remembered.
        if (current->clip == Music.clip || current->clip.name() == Music.clip.name()) {
            return;
        }
        current->stop();
    }
    _backgroundMusic = &Music;
    Music.volume = MusicVolume;
    Music.loop = true;
    Music.play();
}

void VynSoundManager::StopMusicGroupName(const std::string& pGroupName, plat::SceneObject* pOwner,
                                         float pTimeSmooth, float delay) {
    // A missing owner stands for the manager's own object, so this reaches music registered under
    // that object, not music played without an owner.
    SoundCallerInfo* record = SoundCallerInfo::find(musicCallers, present(pOwner) ? pOwner : &object());
    SoundInfoFromCaller* entry = firstEntry(record, pGroupName);
    if (entry == nullptr) {
        return;
    }
    for (const plat::Ref<plat::AudioSource>& ref : entry->audios) {
        if (plat::AudioSource* source = ref.get()) {
            fadeOutAndSwitchOff(*source, pTimeSmooth, delay);
        }
    }
    // At once: the fades go on without the entry.
    eraseEntry(*record, *entry);
}

void VynSoundManager::ChangeVolumePlayList(const std::string& groupName, float volume, float duration,
                                           plat::SceneObject* pOwner, float pTimeSmooth, float delay) {
    SoundInfoFromCaller* entry =
        firstEntry(SoundCallerInfo::find(musicCallers, present(pOwner) ? pOwner : &object()), groupName);
    if (entry == nullptr) {
        return;
    }
    for (const plat::Ref<plat::AudioSource>& ref : entry->audios) {
        plat::AudioSource* source = ref.get();
        if (source == nullptr) {
            continue;
        }
        // Read when the call is made, not after the delay, and so possibly in the middle of a
        // fade. From 0.8 to 0.2 with delay 1, fade time 2 and duration 5, the volume starts to
        // fall at 1 s, reaches 0.2 at 3 s and jumps back to 0.8 at 8 s.
        const float previous = source->volume;
        plat::TweenSequence sequence;
        sequence.target = source;
        sequence.appendInterval(delay);
        if (pTimeSmooth != 0.0f) {
            sequence.append({.getter = volumeOf(*source),
                             .setter = setVolumeOf(*source),
                             .to = volume,
                             .duration = pTimeSmooth});
        }
        // With a fade time of 0 this is the step that makes the change; after a fade it pins the
        // exact end value.
        sequence.appendCallback([source, volume] { source->volume = volume; });
        if (duration > 0.0f) {
            // Back in one step, no fade.
            sequence.appendInterval(duration);
            sequence.appendCallback([source, previous] { source->volume = previous; });
        }
        world().require<plat::Tweens>().play(std::move(sequence));
    }
}

void VynSoundManager::StopAllMusic(float pTimeSmooth, float delay) {
    for (SoundCallerInfo& record : musicCallers) {
        // Covers all owners, including destroyed ones. Entries are dropped as soon as their fades
        // are queued, since the fades do not need them; the emptied records remain.
        while (!record.dictAudios.empty()) {
            for (const plat::Ref<plat::AudioSource>& ref : record.dictAudios.back().audios) {
                if (plat::AudioSource* source = ref.get()) {
                    fadeOutAndSwitchOff(*source, pTimeSmooth, delay);
                }
            }
            record.dictAudios.pop_back();
        }
    }
}

void VynSoundManager::Preload(const std::string& pGroupName) {
    AudioDatabase* catalogue = Catalogue::Instance();
    if (catalogue == nullptr) {
        return;
    }
    for (MusicGroupInfo& group : catalogue->musics) {
        if (group.groupName != pGroupName) {
            continue;
        }
        const int chosen = ClipSetChoice::choose(group.clips, world().random());
        // A group without a set to choose leaves an earlier preloaded choice in place.
        if (chosen == ClipSetChoice::kNone) {
            continue;
        }
        // Remembered by name for the next PlayMusic, which would otherwise draw a different set
        // from the one loaded here. Preloading again before that play replaces the choice.
        preloadCache[pGroupName] = chosen;
        for (AudioElementInfo& element : group.clips[static_cast<std::size_t>(chosen)].elements) {
            const plat::AudioClip& clip = element.Clip();
            if (!clip.empty() && !clip.isLoaded()) {
                clip.loadAudioData();
            }
        }
    }
}

// ---------------------------------------------------------------- sound effects

void VynSoundManager::PlaySound(const std::string& pGroupName, bool singleton, plat::SceneObject* pOwner,
                                const std::string& conditionstate) {
    AudioDatabase* catalogue = Catalogue::Instance();
    if (catalogue == nullptr) {
        return;
    }
    // As with music, groups that share a name all play, each with its own draw.
    for (AudioGroupInfo& group : catalogue->groups) {
        if (group.groupName == pGroupName) {
            playGroupSound(group, singleton, pOwner, conditionstate);
        }
    }
}

void VynSoundManager::PlaySound(const std::string& pGroupName, bool singleton, glm::vec3 /*location*/,
                                plat::SceneObject* pOwner, const std::string& conditionstate) {
    PlaySound(pGroupName, singleton, pOwner, conditionstate);
}

void VynSoundManager::playGroupSound(AudioGroupInfo& pInfo, bool singleton, plat::SceneObject* pOwner,
                                     const std::string& conditionstate) {
    if (!conditionstate.empty() && !checkStateCondition(conditionstate)) {
        return;
    }
    const float factor = pInfo.volume;
    const int chosen = ClipSetChoice::choose(pInfo.clips, world().random());
    if (chosen == ClipSetChoice::kNone) {
        return;
    }
    const plat::Ref<plat::SceneObject> owner(present(pOwner) ? pOwner : nullptr);
    for (AudioElementInfo& element : pInfo.clips[static_cast<std::size_t>(chosen)].elements) {
        if (element.Clip().empty()) {
            continue;
        }
        // Whether it plays for the owner is decided as it starts: an owner destroyed during the
        // delay leaves its loop untracked, as if none had been given.
        startAfter(element.delay, [=, this, &element, group = pInfo.groupName] {
            if (owner) {
                startEffectElement(element, group, singleton, factor, *owner, conditionstate);
            } else {
                PlaySound(element.Clip(), glm::vec3(0.0f), element.isLoop, element.volume * factor);
            }
        });
    }
}

void VynSoundManager::startEffectElement(AudioElementInfo& element, const std::string& groupName,
                                         bool singleton, float factor, plat::SceneObject& owner,
                                         const std::string& conditionstate) {
    const bool hadRecord = SoundCallerInfo::find(callers, &owner) != nullptr;
    plat::AudioSource* source =
        PlaySound(element.Clip(), glm::vec3(0.0f), element.isLoop, element.volume * factor);
    // A one-shot needs no entry, because releaseOneShot deals with it when its clip ends. A null
    // source means effects are off or the clip is empty.
    if (source == nullptr || !source->loop || (singleton && hadRecord)) {
        return;
    }
    SoundCallerInfo::registerSource(callers, &owner, groupName, conditionstate, *source);
}

plat::AudioSource* VynSoundManager::PlaySound(const plat::AudioClip& clip, glm::vec3 location, bool loop,
                                              float pFactorSpeed) {
    // With effects off nothing is started, loops included, so switching them on later does not
    // bring this sound back. Music differs: it starts paused and can be resumed.
    if (!sfxOn || clip.empty()) {
        return nullptr;
    }
    if (!parrentSound) {
        parrentSound = &world().createObject("Sound");
    }
    plat::AudioSource* source = nullptr;
    // Newest first; destroyed entries met on the way are dropped.
    for (std::size_t i = PoolInGameAudios.size(); i-- > 0 && source == nullptr;) {
        // Walking down keeps the index valid: erasing entry i shifts the later entries, which have
        // already been visited.
        plat::AudioSource* pooled = PoolInGameAudios[i].get();
        if (pooled == nullptr) {
            PoolInGameAudios.erase(PoolInGameAudios.begin() + static_cast<std::ptrdiff_t>(i));
        } else if (!pooled->object().activeSelf() && pooled->clip == clip) {
            source = pooled;
        }
    }
    if (source == nullptr) {
        plat::SceneObject& holder = parrentSound->createChild(clip.name());
        holder.transform().setPosition(location);
        source = &holder.addComponent<plat::AudioSource>();
        source->clip = clip;
        // A new looping source stays out of the pool, because no timer switches it off; it plays
        // until something stops it.
        if (!loop) {
            PoolInGameAudios.emplace_back(source);
        }
    }
    source->object().setActive(true);
    source->volume = SfxVolume * pFactorSpeed;
    source->loop = loop;
    source->play();
    if (!loop) {
        // The timer carries a weak reference, since the source may be destroyed before the clip
        // has played out. A clip of 2.5 s is released 2.5 s after this call.
        startRoutine(
            delayAction(static_cast<float>(clip.length()),
                        [this, ref = plat::Ref<plat::AudioSource>(source)] { releaseOneShot(ref); }));
    }
    return source;
}

void VynSoundManager::releaseOneShot(const plat::Ref<plat::AudioSource>& source) {
    // Three outcomes: a live pooled source is switched off, which lets PlaySound reuse it; a
    // destroyed one loses its pool entry; a live source that is no longer pooled is destroyed with
    // its object.
    if (poolHolds(source)) {
        if (plat::AudioSource* alive = source.get()) {
            alive->object().setActive(false);
        } else {
            dropFromPool(source);
        }
    } else if (plat::AudioSource* alive = source.get()) {
        world().destroy(alive->object());
    }
}

void VynSoundManager::StopSoundGroupName(const std::string& pGroupName, plat::SceneObject* pOwner) {
    // The owner is used exactly as given, with no fallback to the manager's object as in
    // StopMusicGroupName. One call stops the owner's first entry for the group; an entry under
    // another condition state needs another call.
    switchOffEntry(callers, pOwner, [&](const SoundInfoFromCaller& e) { return e.groupName == pGroupName; });
}

void VynSoundManager::StopSoundGroupState(const std::string& pState, plat::SceneObject* pOwner) {
    // Plays without a condition are filed under an empty state, so an empty argument would
    // otherwise match and stop one of them.
    if (pState.empty()) {
        return;
    }
    switchOffEntry(callers, pOwner, [&](const SoundInfoFromCaller& e) { return e.conditionstate == pState; });
}

void VynSoundManager::StopLoopingSound(plat::AudioSource* source) {
    // The object lives until the end of the frame, so a second stop in the same frame must not
    // destroy it again. Refs to the source held elsewhere read empty once it is gone.
    if (source != nullptr && !source->isDoomed()) {
        world().destroy(source->object());
    }
}

void VynSoundManager::cleanAudio() {
    // Clears effect loops whose owner has been destroyed; musicCallers is not touched. Goes from
    // the back so that erasing a record does not shift those still to be visited.
    for (std::size_t i = callers.size(); i-- > 0;) {
        if (callers[i].owner) {
            continue;
        }
        for (SoundInfoFromCaller& entry : callers[i].dictAudios) {
            for (const plat::Ref<plat::AudioSource>& ref : entry.audios) {
                if (plat::AudioSource* source = ref.get()) {
                    world().destroy(*source);
                }
            }
        }
        callers.erase(callers.begin() + static_cast<std::ptrdiff_t>(i));
    }
}

void VynSoundManager::OnLoadNewScene(const LoadNewSceneEvent&) {
    std::erase_if(PoolInGameAudios, [](const plat::Ref<plat::AudioSource>& source) { return !source; });
    // Works from the inside out: empty refs go first, then entries left without sources, then
    // records left without entries. A destroyed owner's record stays while one of its sources
    // lives; cleanAudio removes that kind.
    for (std::size_t r = callers.size(); r-- > 0;) {
        auto& entries = callers[r].dictAudios;
        for (std::size_t e = entries.size(); e-- > 0;) {
            std::erase_if(entries[e].audios,
                          [](const plat::Ref<plat::AudioSource>& source) { return !source; });
            if (entries[e].audios.empty()) {
                entries.erase(entries.begin() + static_cast<std::ptrdiff_t>(e));
            }
        }
        if (entries.empty()) {
            callers.erase(callers.begin() + static_cast<std::ptrdiff_t>(r));
        }
    }
}

} // namespace Vyn::Audio
