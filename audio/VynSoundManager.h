#pragma once
// The one audio manager of the game, on an object that survives scene changes. It keeps the
// player's three switches (sound effects, music, vibration). Each has one value, held by its
// shared bool: the settings toggles show and flip it, the properties read and write it, and the
// manager loads it from the prefs store, stores every write back, applies it to what is playing
// and announces it on the event bus. It plays music groups on reusable looping sources under its
// own object (with fades, per-owner stops and volume changes), sound-effect groups on a pool of
// one-shot sources under a "Sound" object of the current scene, and tracks looping sources per
// owner.
//
// Internal calls go through the virtual operations, so a subclass that replaces one changes
// what its callers do.
#include "audio/AudioDatabase.h"
#include "audio/LoadNewSceneEvent.h"
#include "audio/SoundCallerInfo.h"
#include "framework/core/PersistentSingleton.h"
#include "platform/audio/AudioSource.h"
#include "platform/engine/Routine.h"
#include "platform/feedback/HapticPattern.h"
#include "platform/vars/SharedBool.h"

#include <glm/vec3.hpp>

#include <functional>
#include <map>
#include <memory>
#include <string>
#include <utility>
#include <vector>

namespace Vyn::Audio {

class VynSoundManager
    : public plat::Clonable<VynSoundManager, ZelvoEngine::Core::PersistentSingleton<VynSoundManager>> {
public:
    // --- fields, in declaration order ---
    // musicOn, sfxOn and vibaration: the switches as last applied to the sources; their value is
    // the shared bool's (sfx, music, vibrate).
    bool musicOn = true;
    // The single background source's volume; music groups use SfxVolume.
    float MusicVolume = 0.3f;
    bool sfxOn = true;
    // Master factor of sound effects and of music groups.
    float SfxVolume = 1.0f;
    // The switches every screen reads, wired by whoever makes the manager (the game's settings). A
    // manager made on demand by Instance() has none wired and keeps its own from its creation hook
    // on, so none of the three is null once it is created.
    plat::SharedBool* sfx = nullptr;
    plat::SharedBool* music = nullptr;
    plat::SharedBool* vibrate = nullptr;
    plat::Ref<plat::AudioSource> _backgroundMusic;
    // Holding the catalogue makes it loaded; playback reads it through its Instance.
    AudioDatabase* database = nullptr;
    // One-shot effect sources, in creation order; shared by every instance and kept across scenes.
    static inline std::vector<plat::Ref<plat::AudioSource>> PoolInGameAudios;
    plat::Ref<plat::SceneObject> parrentSound;
    // The condition states that are true now; game code fills it.
    std::vector<std::string> states;
    std::vector<SoundCallerInfo> callers;
    std::vector<SoundCallerInfo> musicCallers;
    std::vector<plat::Ref<plat::AudioSource>> preloadSource;
    std::map<std::string, int> preloadCache;
    bool vibaration = false;

    // --- switches: the shared bool's value ---
    bool SfxOn() const { return sfx->value(); }
    void SfxOn(bool value);
    bool MusicOn() const { return music->value(); }
    void MusicOn(bool value);
    bool Vibration() const { return vibrate->value(); }
    void Vibration(bool value);

    void OnChangeSoundSetting();
    void OnChangeMusicSetting();
    void OnChangeVibrationSetting();

    void MuteAll();
    void UnMuteAll();
    // Gated by the vibration switch; the arguments go to the haptic trigger unchanged.
    void Haptic(plat::HapticPattern type, bool defaultToRegularVibrate = false, bool alsoRumble = false,
                plat::Component* runner = nullptr, int controllerID = -1);
    bool checkStateCondition(const std::string& pState) const;
    // Waits pDelay seconds of game time, then runs pAction; start it on the manager.
    plat::Routine delayAction(float pDelay, std::function<void()> pAction);

    // --- music ---
    virtual void PlayMusic(const std::string& pGroupName, bool singleton = false,
                           plat::SceneObject* pOwner = nullptr, const std::string& conditionstate = "",
                           float pSmoothTime = 0.0f, float delay = 0.0f);
    virtual plat::AudioSource* PlayBackgroundMusic(const plat::AudioClip& Music, bool singleton,
                                                   float pFactorVolume, float pSmoothTime = 0.0f,
                                                   float delay = 0.0f);
    virtual void PlayMusic(MusicGroupInfo& pInfo, bool singleton = false, plat::SceneObject* pOwner = nullptr,
                           const std::string& conditionstate = "", float pSmoothTime = 0.0f,
                           float delay = 0.0f);
    virtual void PlayBackgroundMusic(plat::AudioSource& Music);
    void StopMusicGroupName(const std::string& pGroupName, plat::SceneObject* pOwner,
                            float pTimeSmooth = 0.0f, float delay = 0.0f);
    void ChangeVolumePlayList(const std::string& groupName, float volume, float duration,
                              plat::SceneObject* pOwner = nullptr, float pTimeSmooth = 0.0f,
                              float delay = 0.0f);
    void StopAllMusic(float pTimeSmooth = 0.0f, float delay = 0.0f);
    void Preload(const std::string& pGroupName);

    // --- sound effects ---
    void PlaySound(const std::string& pGroupName, bool singleton = false, plat::SceneObject* pOwner = nullptr,
                   const std::string& conditionstate = "");
    // The location is not used: effects of a group play at the origin.
    void PlaySound(const std::string& pGroupName, bool singleton, glm::vec3 location,
                   plat::SceneObject* pOwner = nullptr, const std::string& conditionstate = "");
    void playGroupSound(AudioGroupInfo& pInfo, bool singleton, plat::SceneObject* pOwner = nullptr,
                        const std::string& conditionstate = "");
    // pFactorSpeed is a volume factor.
    virtual plat::AudioSource* PlaySound(const plat::AudioClip& clip, glm::vec3 location, bool loop = false,
                                         float pFactorSpeed = 1.0f);
    void StopSoundGroupName(const std::string& pGroupName, plat::SceneObject* pOwner);
    void StopSoundGroupState(const std::string& pState, plat::SceneObject* pOwner);
    virtual void StopLoopingSound(plat::AudioSource* source);
    void cleanAudio();
    void OnLoadNewScene(const LoadNewSceneEvent& event);

protected:
    // The base step, then the stored switches.
    void OnCreated() override;
    void onActivated() override;
    void onFirstFrame() override;
    void onDeactivated() override;

private:
    using ChangeHandler = void (VynSoundManager::*)();
    struct Switch {
        plat::SharedBool* value;
        // What the sources were last set to: a change is told from a write of the same value.
        bool VynSoundManager::*applied;
        ChangeHandler handler;
    };
    // The one list of switches, for registering, removing and catching up.
    template <class Visit> void forEachSwitch(Visit visit) {
        const Switch switches[] = {
            {sfx, &VynSoundManager::sfxOn, &VynSoundManager::OnChangeSoundSetting},
            {music, &VynSoundManager::musicOn, &VynSoundManager::OnChangeMusicSetting},
            {vibrate, &VynSoundManager::vibaration, &VynSoundManager::OnChangeVibrationSetting}};
        for (const Switch& each : switches) {
            visit(*each.value, each);
        }
    }
    bool loadSwitch(plat::SharedBool*& value, const char* key, bool kept);
    void writeSwitch(plat::SharedBool& value, bool on, void (VynSoundManager::*apply)(bool));
    // Sets the field and stores the key, on every write; true when the value changed.
    bool turn(bool& field, const char* key, bool on);
    void storeSwitch(const char* key, bool on);
    void applySfx(bool on);
    void applyMusic(bool on);
    void applyVibration(bool on);
    plat::Routine ResumeVolume();
    void startMusicElement(AudioElementInfo& element, const std::string& groupName, bool singleton,
                           float factor, const plat::Ref<plat::SceneObject>& owner,
                           const std::string& conditionstate, float pSmoothTime, float delay);
    void startEffectElement(AudioElementInfo& element, const std::string& groupName, bool singleton,
                            float factor, plat::SceneObject& owner, const std::string& conditionstate);
    // Starts `start` at once for a delay of exactly 0, else after the delay.
    void startAfter(float delay, std::function<void()> start);
    void releaseOneShot(const plat::Ref<plat::AudioSource>& source);

    bool hearing_ = false;
    // The switches of a manager that was wired none; shared with its clones, which point at them too.
    std::vector<std::shared_ptr<plat::SharedBool>> ownSwitches_;
};

} // namespace Vyn::Audio
