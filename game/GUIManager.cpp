#include "game/GUIManager.h"

#include "framework/ui/UIElement.h"
#include "platform/engine/ReachabilityMonitor.h"
#include "platform/engine/World.h"
#include "platform/render/Renderer.h"
#include "platform/ui/UiImage.h"
#include "platform/ui/UiText.h"
#include "services/VynAdsManager.h"
#include "services/VynCloudManager.h"
#include "services/VynManager.h"
#include "utilities/StringUtils.h"

#include <algorithm>
#include <cctype>

namespace Kyrron {

namespace {

constexpr const char* kPlacement = "Default";

// A remote-configuration value as the game reads it: the remote text for the key (its default
// until fetched values are activated), as a decimal integer (text that is not one counts as 0).
int remoteInt(const char* key) {
    return StringUtils::toInt(Vyn::VynCloudManager::RemoteText(key));
}

// The end-of-level title's width in design pixels, and the share of its font size an upper-case
// letter takes: a long name is set smaller, so that it stays on the panel.
constexpr float kEndTitleWidth = 420.0f;
constexpr float kLetterWidth = 0.66f;

bool rewardedReady() {
    return Vyn::VynManager::IsRewardAdsReady(kPlacement);
}

} // namespace

void GUIManager::visitRefs(plat::RefVisitor& v) {
    v(textLevel);
    v(btnNext);
    v(iconEndGame);
    v(textEndGame);
    v(popUpRequireInternet);
    v(guideButton);
}

void GUIManager::onCreated() {
    // Read once, so a remote value activated later does not change the rule for a screen that
    // already exists.
    requireInternet = remoteInt("ONLY_PLAY_WITH_INTERNET") == 1;
    startRoutine(UpdateInternet());
}

void GUIManager::onActivated() {
    // Called directly because the handlers hear only later assignments, and the level may have
    // been chosen before this activation.
    UpdateView();
    currentChooseLevel.changed().addHandler(this, &GUIManager::UpdateView);
    endGameEvent.addHandler(this, &GUIManager::EndGame);
}

void GUIManager::onDeactivated() {
    currentChooseLevel.changed().removeHandler(this, &GUIManager::UpdateView);
    endGameEvent.removeHandler(this, &GUIManager::EndGame);
}

plat::Routine GUIManager::UpdateInternet() {
    for (;;) {
        co_await plat::waitSeconds(1.0);
        CheckInternet();
    }
}

void GUIManager::CheckInternet() {
    ZelvoEngine::UI::UIElement* popUp = popUpRequireInternet.get();
    if (!requireInternet || popUp == nullptr) {
        return;
    }
    if (world().settings().reachability == plat::Reachability::NotReachable) {
        popUp->show();
    } else {
        popUp->close();
    }
}

void GUIManager::RetryInternet() {
    // Only window runs watch the machine's network; elsewhere the state a script set stands.
    if (auto* monitor = world().ifInstalled<plat::ReachabilityMonitor>()) {
        monitor->recheckNow();
    }
    CheckInternet();
}

void GUIManager::UpdateView() {
    if (plat::UiText* title = textLevel.get()) {
        title->text = "LEVEL " + std::to_string(currentChooseLevel.value());
    }
    if (ZelvoEngine::UI::UIElement* next = btnNext.get()) {
        next->close();
    }
    // The earlier wait must end before its handle is overwritten; otherwise a replay would leave
    // two routines waiting to show the button.
    stopGuideRoutine();
    delayGuide = startRoutine(DelayShowGuide());
    preloadEndGamePicture();
}

// Decoded now, while the level loads, so that passing it commits the unlocked level at once
// instead of after the picture has been read.
void GUIManager::preloadEndGamePicture() {
    const LevelData* chosen = levelDatas.find(currentChooseLevel.value());
    // A world that draws nothing (a test's) has no renderer and no pictures.
    auto* renderer = world().ifInstalled<plat::Renderer>();
    if (chosen != nullptr && renderer != nullptr) {
        renderer->textures().load(chosen->icon);
    }
}

// Looks for a video first about 6 seconds after the view is refreshed (5 + 1), then once a second
// until one is ready; showing the button ends the routine.
plat::Routine GUIManager::DelayShowGuide() {
    co_await plat::waitSeconds(5.0);
    for (;;) {
        co_await plat::waitSeconds(1.0);
        if (rewardedReady()) {
            if (plat::SceneObject* button = guideButton.get()) {
                button->setActive(true);
            }
            co_return;
        }
    }
}

void GUIManager::stopGuideRoutine() {
    if (delayGuide) {
        stopRoutine(delayGuide);
        delayGuide = {};
    }
}

void GUIManager::logWithLevel(const char* name) const {
    // Without the service layer (a tool's or a test's screen) there is nowhere to log to.
    if (Vyn::VynManager* facade = Vyn::VynManager::Instance()) {
        facade->LogEvent(name, {"level", currentChooseLevel.value()});
    }
}

void GUIManager::ShowGuide() {
    payWithRewardedVideo("WATCH_AD_HINT", &GUIManager::showBoughtGuide);
}

void GUIManager::showBoughtGuide() {
    stopGuideRoutine();
    if (plat::SceneObject* button = guideButton.get()) {
        button->setActive(false);
    }
    showGuideEvent.Raise();
}

void GUIManager::SkipLevel() {
    payWithRewardedVideo("WATCH_AD_SKIP_LEVEL", &GUIManager::passSkippedLevel);
}

void GUIManager::passSkippedLevel() {
    ForcePassGameEvent.Raise();
}

void GUIManager::payWithRewardedVideo(const char* event, void (GUIManager::*reward)()) {
    // A screen built without the service layer (in a tool or a test) has no facade: nothing to pay with.
    Vyn::VynManager* facade = Vyn::VynManager::Instance();
    if (!rewardedReady() || facade == nullptr) {
        return;
    }
    logWithLevel(event);
    // The video may end after the screen is gone; only a watched one is paid.
    facade->ShowDefaultRewardAds([self = plat::Ref<GUIManager>(this), reward](Vyn::ShowAdsStatus status) {
        if (GUIManager* screen = self.get(); screen != nullptr && status == Vyn::ShowAdsStatus::SUCCESS) {
            (screen->*reward)();
        }
    });
}

void GUIManager::EndGame() {
    if (plat::SceneObject* button = guideButton.get()) {
        button->setActive(false);
    }
    const LevelData* passed = levelDatas.find(currentChooseLevel.value());
    plat::UiImage* icon = iconEndGame.get();
    // A world that draws nothing (a test's) has no renderer: the panel keeps its picture.
    auto* renderer = world().ifInstalled<plat::Renderer>();
    if (passed != nullptr && icon != nullptr && renderer != nullptr) {
        icon->sprite = renderer->textures().loadSprite(passed->icon);
    }
    if (passed != nullptr) {
        showPassedTitle(*passed);
    }
    const int unlocked = currentUnlockLevel.value();
    if (unlocked < levelDatas.count() && currentChooseLevel.value() >= unlocked) {
        currentUnlockLevel.setValue(unlocked + 1);
    }
    stopGuideRoutine();
}

std::string GUIManager::PassedTitle(const LevelData& passed) {
    std::string name = passed.levelTemplate->name();
    for (char& letter : name) {
        letter = static_cast<char>(std::toupper(static_cast<unsigned char>(letter)));
    }
    return "LEVEL " + std::to_string(passed.level) + " \u00B7 " + name;
}

void GUIManager::showPassedTitle(const LevelData& passed) {
    plat::UiText* title = textEndGame.get();
    if (title == nullptr) {
        return;
    }
    if (layoutTitleSize_ == 0.0f) {
        layoutTitleSize_ = title->fontSize;
    }
    title->text = PassedTitle(passed);
    // The middle dot is two bytes and one letter.
    const float letters = static_cast<float>(title->text.size() - 1);
    title->fontSize = std::min(layoutTitleSize_, kEndTitleWidth / (letters * kLetterWidth));
}

void GUIManager::Replay() {
    // Assigning the same number is the request to load the level again, so it depends on changed()
    // being raised for an equal value too.
    currentChooseLevel.setValue(currentChooseLevel.value());
}

// The thresholds are tested in this order. With StartInter 3, LEVEL_SHOW_INTERS_3 10 and
// LEVEL_SHOW_INTERS_2 20, levels up to 3 show none, 4 to 9 show one at 6 and 9, 10 to 19 at even
// numbers, and from 20 on at every level.
bool GUIManager::WantsInterstitial(int unlocked) {
    if (unlocked <= remoteInt("StartInter")) {
        return false;
    }
    if (unlocked < remoteInt("LEVEL_SHOW_INTERS_3")) {
        return unlocked % 3 == 0;
    }
    if (unlocked >= remoteInt("LEVEL_SHOW_INTERS_2")) {
        return true;
    }
    return unlocked % 2 == 0;
}

void GUIManager::NextGame() {
    // Without the service layer (a tool's or a test's screen) the next level comes without an ad.
    Vyn::VynAdsManager* ads = Vyn::VynAdsManager::Instance();
    if (!WantsInterstitial(currentUnlockLevel.value()) || ads == nullptr) {
        advance();
        return;
    }
    // The callback may run inside this call or later; the screen may be gone by then.
    ads->ShowInterstitialAd([self = plat::Ref<GUIManager>(this)](Vyn::ShowAdsStatus) {
        if (GUIManager* screen = self.get()) {
            screen->advance();
        }
    });
}

void GUIManager::advance() {
    const int chosen = currentChooseLevel.value();
    // Relies on EndGame having moved the unlock: chosen 7 with 8 unlocked gives 8. When the chosen
    // level is the newest, as after the last one, it is assigned again.
    currentChooseLevel.setValue(chosen < currentUnlockLevel.value() ? chosen + 1 : chosen);
}

} // namespace Kyrron
