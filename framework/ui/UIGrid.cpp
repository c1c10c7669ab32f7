/*
 * Works out a cell position for each child and offers the orders in which children fill the cells.
 * Reposition takes its list from GetChildList, derives columns, rows and cell size from the list's
 * length, and writes through place. The horizontal and vertical orders read positions through
 * placeOf, the inverse of place, so they depend on where the children stand before the layout.
 */
#include "framework/ui/UIGrid.h"

#include "platform/engine/DebugLog.h"
#include "platform/engine/SceneObject.h"
#include "platform/ui/UiElement.h"
#include "utilities/Culture.h"

#include <algorithm>

namespace ZelvoEngine::UI {

namespace {

// Where the grid sees a child: UI rects hang by their offset (y down) and ignore the transform.
glm::vec2 placeOf(const plat::Transform& child) {
    const plat::SceneObject& object = child.owner();
    if (const auto* element = object.getComponent<plat::UiElement>()) {
        return {element->position.x, -element->position.y};
    }
    return glm::vec2(child.localPosition());
}

// The transform is written even when a UI rect decides the position, and its z becomes 0.
void place(plat::Transform& child, glm::vec2 at) {
    child.setLocalPosition({at.x, at.y, 0.0f});
    if (auto* element = child.owner().getComponent<plat::UiElement>()) {
        element->position = {at.x, -at.y};
    }
}

// Compares instead of returning a difference, which as an int would turn 0.3 against 0.1 into a
// tie.
int compareFloats(float a, float b) {
    return a < b ? -1 : (b < a ? 1 : 0);
}

} // namespace

// The result is at least 1, because callers divide by it and take remainders with it.
int UIGrid::columns() const {
    if (col >= 1) {
        return col;
    }
    if (!columnsReported_) {
        columnsReported_ = true;
        plat::logLine("UIGrid on \"" + object().name() + "\": col is " + std::to_string(col) +
                      ", but a grid needs at least 1 column; laid out as 1");
    }
    return 1;
}

int UIGrid::CurrentCol() const {
    return static_cast<int>(GetChildList().size()) % columns();
}

// A full last row gives 0, not the column count: 6 children in 3 columns look for a variant with
// col 0, 7 children for one with col 1.
glm::vec2 UIGrid::cellSizeFor(int currentCol) const {
    auto variant =
        std::find_if(variantCellSize.begin(), variantCellSize.end(),
                     [currentCol](const VariantSizeWithQuantity& v) { return v.col == currentCol; });
    return {variant != variantCellSize.end() ? variant->size : cellSize.x, cellSize.y};
}

std::vector<plat::Transform*> UIGrid::GetChildList() const {
    std::vector<plat::Transform*> list;
    for (const auto& child : object().children()) {
        if (!child->isDoomed() && (!hideInactive || child->activeSelf())) {
            list.push_back(&child->transform());
        }
    }
    const auto sortBy = [&list](const Comparison& compare) {
        // std::sort is not stable, so children that compare equal may land in any order. The
        // comparison must be a consistent strict ordering, also when it comes from onCustomSort.
        std::sort(list.begin(), list.end(),
                  [&compare](plat::Transform* a, plat::Transform* b) { return compare(a, b) < 0; });
    };
    switch (sorting) {
    case Sorting::None:
        break;
    case Sorting::Alphabetic:
        sortBy(&UIGrid::SortByName);
        break;
    case Sorting::Horizontal:
        sortBy(&UIGrid::SortHorizontal);
        break;
    case Sorting::Vertical:
        sortBy(&UIGrid::SortVertical);
        break;
    default:
        if (onCustomSort) {
            sortBy(onCustomSort);
        } else {
            Sort(list);
        }
        break;
    }
    return list;
}

void UIGrid::Reposition() {
    const std::vector<plat::Transform*> items = GetChildList();
    const int n = static_cast<int>(items.size());
    if (n == 0) {
        return;
    }
    const int cols = columns();
    const glm::vec2 cell = cellSizeFor(n % cols);
    const int colsUsed = std::min(n, cols);
    // Rounds up: 7 children in 3 columns give (7 + 2) / 3 = 3 rows.
    const int rows = (n + cols - 1) / cols;
    const float spanX = cell.x * static_cast<float>(colsUsed - 1);
    const float spanY = cell.y * static_cast<float>(rows - 1);
    for (int i = 0; i < n; ++i) {
        const int c = i % cols;
        const int r = i / cols;
        // Only a partial last row matches n / cols. With 7 children in 3 columns row 2 holds 1;
        // with 6, n / cols is 2, past the last row, so both rows count as full.
        const int inRow = r == n / cols ? n % cols : cols;
        const float rowSpan = cell.x * static_cast<float>(inRow - 1);
        // With 7 children, 3 columns, 100 by 50 cells and pivot and alignment at 0.5, the spans
        // are 200 and 100. Child 6 gets x = 0.5 * 200 + 0 - 100 = 0 and y = -100 + 50 = -50.
        place(*items[static_cast<std::size_t>(i)],
              {alignment.x * (spanX - rowSpan) + static_cast<float>(c) * cell.x - pivot.x * spanX,
               -static_cast<float>(r) * cell.y + (1.0f - pivot.y) * spanY});
    }
}

int UIGrid::SortByName(plat::Transform* a, plat::Transform* b) {
    return Culture::current().compare(a->owner().name(), b->owner().name());
}

int UIGrid::SortHorizontal(plat::Transform* a, plat::Transform* b) {
    return compareFloats(placeOf(*a).x, placeOf(*b).x);
}

int UIGrid::SortVertical(plat::Transform* a, plat::Transform* b) {
    // The operands are swapped so that the larger y, the higher child, comes first.
    return compareFloats(placeOf(*b).y, placeOf(*a).y);
}

} // namespace ZelvoEngine::UI
