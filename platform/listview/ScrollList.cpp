/*
 * Does the scrolling arithmetic of a list with equal row heights and leaves the rows themselves to
 * showRows(). Each step reads the drag, then the wheel; both go through setScrollOffset(), which
 * clamps the offset and, while the list is active, calls layoutNow() to move the content and show
 * the rows in view. The row count is read anew each time, so the limits follow the data.
 */
#include "platform/listview/ScrollList.h"

#include "platform/engine/SceneObject.h"
#include "platform/engine/World.h"
#include "platform/input/TouchInput.h"

#include <algorithm>
#include <cmath>

namespace plat {

float ScrollList::rowTop(int index) const {
    return padding + static_cast<float>(index) * (rowHeight + spacing);
}

float ScrollList::contentHeight() const {
    const int rows = rowCount();
    if (rows == 0) {
        return 2.0f * padding;
    }
    return rowTop(rows - 1) + rowHeight + padding;
}

UiRect ScrollList::viewportRect() const {
    const auto* viewport = object().getComponent<UiElement>();
    return viewport != nullptr ? viewport->screenRect() : UiRect{};
}

float ScrollList::maxScroll() const {
    return std::max(0.0f, contentHeight() - viewportRect().size.y);
}

void ScrollList::setScrollOffset(float offset) {
    scrollOffset_ = std::clamp(offset, 0.0f, maxScroll());
    if (isActive()) {
        layoutNow();
    }
}

// The gap above the row stays in view: the padding above the first, the spacing above the others.
void ScrollList::scrollToIndex(int index) {
    setScrollOffset(rowTop(index) - (index == 0 ? padding : spacing));
}

// Whole pixels, so the rows' pictures and text are not drawn between pixels.
void ScrollList::scrollToCentre(int index) {
    setScrollOffset(std::round(rowTop(index) + (rowHeight - viewportRect().size.y) * 0.5f));
}

// Returns a half-open range. With padding 10, height 100, spacing 20, offset 115 and a 300 high
// viewport, the first guess is row 0, but it ends at 110, so the range starts at 1. The bottom,
// 415, lies in row 3, so a long enough list gives {1, 4}.
RowRange ScrollList::visibleRows() const {
    const int rows = rowCount();
    const float pitch = rowHeight + spacing;
    if (rows == 0 || pitch <= 0.0f) {
        return {};
    }
    const float top = scrollOffset_;
    const float bottom = scrollOffset_ + viewportRect().size.y;
    int first = std::clamp(static_cast<int>(std::floor((top - padding) / pitch)), 0, rows);
    // The top may fall in the gap below a row.
    while (first < rows && rowTop(first) + rowHeight <= top) {
        ++first;
    }
    int end = std::clamp(static_cast<int>(std::floor((bottom - padding) / pitch)) + 1, first, rows);
    // A row whose top only touches the bottom edge is not visible.
    while (end > first && rowTop(end - 1) >= bottom) {
        --end;
    }
    return {first, end};
}

void ScrollList::layoutNow() {
    UiElement* area = content.get();
    if (area == nullptr) {
        return;
    }
    // The data may have shrunk since the last layout, so the offset is clamped before anything is
    // placed by it.
    scrollOffset_ = std::clamp(scrollOffset_, 0.0f, maxScroll());
    const float height = contentHeight();
    area->anchor = {0.5f, 0.0f};
    area->size = {viewportRect().size.x, height};
    // Positions refer to an element's centre, hence the half height: 1000 high at offset 200 puts
    // the centre at 300 and the top edge at -200.
    area->position = {0.0f, height * 0.5f - scrollOffset_};
    showRows(visibleRows());
}

void ScrollList::attachRow(ListRow& row, int index) {
    row.list_ = this;
    row.index_ = index;
}

void ScrollList::placeRow(ListRow& row) const {
    if (auto* element = row.object().getComponent<UiElement>()) {
        element->anchor = {0.5f, 0.0f};
        element->position = {0.0f, rowTop(row.index()) + rowHeight * 0.5f};
    }
}

void ScrollList::onActivated() {
    // A drag left over from before deactivation must not resume.
    dragging_ = false;
    layoutNow();
}

void ScrollList::onStep() {
    // The drag goes first, so a finger landing this frame already blocks the wheel.
    followDrag();
    followWheel();
}

void ScrollList::followWheel() {
    const auto& input = world().require<TouchInput>();
    // A finger that drags the content owns it until it lifts.
    if (input.wheel() == 0.0f || dragging_ || !viewportRect().contains(input.pointerPosition())) {
        return;
    }
    // Turning the wheel away from the user shows the rows above.
    setScrollOffset(scrollOffset_ - input.wheel() * (rowHeight + spacing));
}

void ScrollList::followDrag() {
    for (const Touch& touch : world().require<TouchInput>().touches()) {
        if (!dragging_ && touch.phase == TouchPhase::Began && viewportRect().contains(touch.position)) {
            dragging_ = true;
            dragScrolled_ = false;
            dragFinger_ = touch.fingerId;
            dragStartY_ = touch.position.y;
            dragStartOffset_ = scrollOffset_;
            continue;
        }
        if (!dragging_ || touch.fingerId != dragFinger_) {
            continue;
        }
        const float pulled = dragStartY_ - touch.position.y;
        // Stays set once the slop is reached, even if the finger returns to its start, and is
        // cleared only when another drag begins. The content follows smaller pulls too.
        dragScrolled_ = dragScrolled_ || std::abs(pulled) >= kDragSlop;
        // Measured from the start of the drag, not the last frame, so clamping at an end adds no
        // drift.
        setScrollOffset(dragStartOffset_ + pulled);
        if (touch.phase == TouchPhase::Ended || touch.phase == TouchPhase::Canceled) {
            dragging_ = false;
        }
    }
}

} // namespace plat
