#pragma once
// The in-game screen: the level title, the hint control offered once a rewarded video is
// ready, hint and skip paid by rewarded videos, the unlock on a passed level and the passed
// level's name and picture on the end-of-level panel, replay, next
// level with interstitials at the remotely configured cadence, and the no-internet panel.
// It never loads a level: it assigns the shared level variables and raises the signals.
#include "game/LevelContainerData.h"
#include "platform/engine/Component.h"
#include "platform/engine/Routine.h"
#include "platform/vars/GameSignal.h"
#include "platform/vars/ObservableInt.h"

#include <string>

namespace plat {
class UiImage;
class UiText;
} // namespace plat

namespace ZelvoEngine::UI {
class UIElement;
}

namespace Kyrron {

// The catalogue, and the shared variables and signals the screen reads and raises from its
// creation on: GUIManager's wiring, which it keeps as its fields.
struct GUIManagerWiring {
    const LevelContainerData& levelDatas;
    plat::GameSignal& endGameEvent;
    plat::GameSignal& showGuideEvent;
    plat::GameSignal& ForcePassGameEvent;
    plat::ObservableInt& currentChooseLevel;
    plat::ObservableInt& currentUnlockLevel;
};

class GUIManager : public plat::Clonable<GUIManager>, public GUIManagerWiring {
public:
    using Wiring = GUIManagerWiring;
    explicit GUIManager(const Wiring& wiring) : GUIManagerWiring(wiring) {}

    // The screen's own elements, set before it wakes.
    plat::Ref<plat::UiText> textLevel;
    plat::Ref<ZelvoEngine::UI::UIElement> btnNext;
    plat::Ref<plat::UiImage> iconEndGame;
    // The end-of-level panel's title, which names the passed level and its picture.
    plat::Ref<plat::UiText> textEndGame;
    plat::Ref<ZelvoEngine::UI::UIElement> popUpRequireInternet;
    plat::Ref<plat::SceneObject> guideButton;
    plat::RoutineHandle delayGuide;
    bool requireInternet = false;

    void SkipLevel();
    void ShowGuide();
    void Replay();
    void NextGame();
    // The no-internet panel's retry control: asks the device to read its network again and
    // looks at once, not at the check's next tick.
    void RetryInternet();
    void UpdateView();
    void EndGame();

    // The end-of-level panel's title for a passed level: "LEVEL 24 · FISH".
    static std::string PassedTitle(const LevelData& passed);
    // Whether a next-level request with this unlocked level shows an interstitial.
    static bool WantsInterstitial(int unlocked);

    void visitRefs(plat::RefVisitor& v) override;

protected:
    void onCreated() override;
    void onActivated() override;
    void onDeactivated() override;

private:
    plat::Routine DelayShowGuide();
    plat::Routine UpdateInternet();
    void CheckInternet();
    void advance();
    void stopGuideRoutine();
    void preloadEndGamePicture();
    void showPassedTitle(const LevelData& passed);
    void logWithLevel(const char* name) const;
    // Hint and skip are paid alike: the event logged, then a rewarded video, and `reward` once
    // one was watched to the end.
    void payWithRewardedVideo(const char* event, void (GUIManager::*reward)());
    void showBoughtGuide();
    void passSkippedLevel();

    // The end-of-level title's size in the layout, before a long name made it smaller.
    float layoutTitleSize_ = 0.0f;
};

} // namespace Kyrron
