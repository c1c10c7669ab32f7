#include "game/BoxSelectLevel.h"

#include <memory>
#include <vector>

namespace Kyrron {

void BoxSelectLevel::onActivated() {
    ListView::onActivated();
    std::vector<const LevelData*> entries;
    entries.reserve(levelContainerData.levels.size());
    for (const LevelData& entry : levelContainerData.levels) {
        entries.push_back(&entry);
    }
    setDataSource(std::make_shared<plat::ObservableList<const LevelData*>>(std::move(entries)));
    fisrtLate = true;
}

void BoxSelectLevel::onLateStep() {
    ListView::onLateStep();
    if (fisrtLate) {
        scrollToChosen();
        fisrtLate = false;
    }
}

void BoxSelectLevel::onDeactivated() {
    ListView::onDeactivated();
    scrollToIndex(0);
}

void BoxSelectLevel::scrollToChosen() {
    const int chosen = currentChooseLevel.value();
    const int index =
        dataSource()->indexOf([chosen](const LevelData* entry) { return entry->level == chosen; });
    if (index >= 0) {
        // In the middle, so the levels played before it can be seen and reached above it.
        scrollToCentre(index);
    }
}

plat::Routine BoxSelectLevel::SnapChoose() {
    co_await plat::endOfFrame();
    scrollToChosen();
}

void BoxSelectLevel::SnapTo(const plat::UiElement& target) {
    layoutNow();
    // Only the vertical offset moves: the list scrolls up and down.
    setScrollOffset(scrollOffset() + (target.screenRect().min.y - viewportRect().min.y));
}

} // namespace Kyrron
