/*
 * Shows one level of the level list and passes its choice to the shared chosen level. Both SetData
 * and activation redraw from the cached level, so the two may come in either order. One state,
 * taken from the unlocked level, drives the frames, the text colour, the picture and the choosable
 * flag.
 */
#include "game/ItemChooseLevel.h"

#include "framework/core/GraphicColorPicker.h"
#include "platform/engine/SceneObject.h"
#include "platform/render/TextureCache.h"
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
    if (pictures != nullptr) {
        picture->sprite = pictures->loadSprite(cacheLevel->icon);
    }
    picture->object().setActive(passed);
}

void ItemChooseLevel::ChooseThisItem() {
    if (!cacheLevel) {
        return;
    }
    const int level = cacheLevel->level;
    levelChoose.setValue(level);
    if (Vyn::VynAdsManager* ads = Vyn::VynAdsManager::Instance()) {
        // Whatever the outcome, the level is assigned again: it saves and loads once more.
        plat::ObservableInt* chosen = &levelChoose;
        // The callback holds the shared variable and the number, not the item, so it doesn't
        // depend on this item still being there when the ad reports back.
        ads->ShowInterstitialAd([chosen, level](Vyn::ShowAdsStatus) { chosen->setValue(level); });
    }
}

} // namespace Kyrron
