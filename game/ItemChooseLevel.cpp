#include "game/ItemChooseLevel.h"

#include "framework/core/GraphicColorPicker.h"
#include "platform/engine/SceneObject.h"
#include "platform/engine/World.h"
#include "platform/render/Renderer.h"
#include "services/VynAdsManager.h"

#include <string>

namespace Kyrron {

void ItemChooseLevel::visitRefs(plat::RefVisitor& v) {
    v(icon);
    v(bg);
    v(textLevel);
    v(badge);
}

void ItemChooseLevel::onActivated() {
    plat::ListViewItem<const LevelData*>::onActivated();
    UpdateView();
}

void ItemChooseLevel::SetData(const LevelData& item) {
    cacheLevel = item;
    UpdateView();
}

// With level 5 unlocked, level 4 is passed, 5 is newest and 6 is locked. The result is also used
// as frame and colour index, so its values must keep to the order of those sets.
int ItemChooseLevel::state() const {
    const int n = cacheLevel->level;
    const int u = currentUnlockLevel.value();
    return n < u ? kPassed : n == u ? kNewest : kLocked;
}

void ItemChooseLevel::UpdateView() {
    if (!cacheLevel) {
        return;
    }
    const int variant = state();
    for (const auto& picker : {bg, badge}) {
        if (auto* shown = picker.get()) {
            shown->setFrameIndex(variant);
        }
    }
    showPicture(variant == kPassed);
    choosable = variant != kLocked;
    if (auto* text = textLevel.get()) {
        text->text = std::to_string(cacheLevel->level);
        if (auto* colours = text->object().getComponent<ZelvoEngine::Core::GraphicColorPicker>()) {
            colours->setColorIndex(variant);
        }
    }
}

void ItemChooseLevel::showPicture(bool passed) {
    plat::UiImage* picture = icon.get();
    if (picture == nullptr) {
        return;
    }
    // A world that draws nothing (a test's, a headless run's) has no renderer: the picture
    // then stays as it is.
    if (auto* renderer = world().ifInstalled<plat::Renderer>()) {
        picture->sprite = renderer->textures().loadSprite(cacheLevel->icon);
    }
    picture->object().setActive(passed);
}

void ItemChooseLevel::ChooseThisItem() {
    if (!cacheLevel) {
        return;
    }
    const int level = cacheLevel->level;
    levelChoose.setValue(level);
    // A list built without the service layer (a tool's or a test's) chooses without an ad.
    if (Vyn::VynAdsManager* ads = Vyn::VynAdsManager::Instance()) {
        // Whatever the outcome, the level is assigned again: it saves and loads once more.
        plat::ObservableInt* chosen = &levelChoose;
        // The callback holds the shared variable and the number, not the item, so it doesn't
        // depend on this item still being there when the ad reports back.
        ads->ShowInterstitialAd([chosen, level](Vyn::ShowAdsStatus) { chosen->setValue(level); });
    }
}

} // namespace Kyrron
