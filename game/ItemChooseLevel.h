#pragma once
// One level of the level-select list: its number, its state (passed, newest unlocked, locked)
// and, once passed, its picture. Choosing an unlocked one makes it the chosen level.
#include "framework/core/ImageSpritePicker.h"
#include "game/LevelData.h"
#include "platform/listview/ListViewItem.h"
#include "platform/ui/UiImage.h"
#include "platform/ui/UiText.h"
#include "platform/vars/ObservableInt.h"

#include <optional>

namespace Kyrron {

class ItemChooseLevel : public plat::Clonable<ItemChooseLevel, plat::ListViewItem<const LevelData*>> {
public:
    // Variant indices of the background and of the text colour, one per state.
    static constexpr int kPassed = 0;
    static constexpr int kNewest = 1;
    static constexpr int kLocked = 2;

    // On a child object of the item: it is hidden by deactivating its object.
    plat::Ref<plat::UiImage> icon;
    plat::Ref<ZelvoEngine::Core::ImageSpritePicker> bg;
    plat::Ref<plat::UiText> textLevel;
    // The state's mark beside the number (a check, a play sign, a lock), one picture per state
    // like the background; may be empty.
    plat::Ref<ZelvoEngine::Core::ImageSpritePicker> badge;
    // The shared progress variables its state is read from and its choice is written to.
    struct Wiring {
        plat::ObservableInt& currentUnlockLevel;
        plat::ObservableInt& levelChoose;
    };
    explicit ItemChooseLevel(const Wiring& wiring)
        : currentUnlockLevel(wiring.currentUnlockLevel), levelChoose(wiring.levelChoose) {}

    plat::ObservableInt& currentUnlockLevel;
    plat::ObservableInt& levelChoose;

    const std::optional<LevelData>& CacheLevel() const { return cacheLevel; }
    void CacheLevel(const LevelData& level) { cacheLevel = level; }

    void SetData(const LevelData& item);
    void UpdateView();
    void ChooseThisItem();

    void showItem(const LevelData* const& item) override { SetData(*item); }
    void visitRefs(plat::RefVisitor& v) override;

protected:
    void onActivated() override;

private:
    int state() const;
    void showPicture(bool passed);

    std::optional<LevelData> cacheLevel;
};

} // namespace Kyrron
