#include "game/BoxSelectLevel.h"

#include <memory>

namespace Kyrron {

void BoxSelectLevel::onActivated() {
    ListView::onActivated();
    setDataSource(std::make_shared<plat::ObservableList<LevelData>>(levelContainerData->levels));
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
    const int chosen = currentChooseLevel->value();
    const int index =
        dataSource()->indexOf([chosen](const LevelData& entry) { return entry.level == chosen; });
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
