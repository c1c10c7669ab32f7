#pragma once
// The scrolling and row geometry of a vertical list view, apart from its data. The viewport is
// the UiElement on the list's own object; `content` is a child element that the list moves and
// sizes to hold every row, the first row at its top. Only the rows that meet the viewport are
// laid out (ListView makes and reuses their items). The scroll offset is how far the content
// is moved up, from 0 (first row at the top) to maxScroll(). A finger that goes down inside the
// viewport drags the content until it lifts; the mouse wheel over the viewport scrolls a row a notch.
#include "platform/engine/Component.h"
#include "platform/listview/ListRow.h"
#include "platform/ui/UiElement.h"

#include <cstdint>

namespace plat {

// Data indices [first, end) of the rows that meet the viewport.
struct RowRange {
    int first = 0;
    int end = 0;

    bool contains(int index) const { return index >= first && index < end; }
    friend bool operator==(const RowRange&, const RowRange&) = default;
};

class ScrollList : public Component {
public:
    Ref<UiElement> content;
    // Design pixels.
    float rowHeight = 100.0f;
    float spacing = 0.0f;
    float padding = 0.0f;

    virtual int rowCount() const = 0;

    float scrollOffset() const { return scrollOffset_; }
    // Clamped to 0..maxScroll(); lays the rows out at once while the list is active.
    void setScrollOffset(float offset);
    float maxScroll() const;
    // Brings the row (with the gap above it) to the top of the viewport, or as near as the end
    // of the list allows.
    void scrollToIndex(int index);
    // Brings the row to the middle of the viewport, with the rows before it in view above it, or
    // as near as the ends of the list allow.
    void scrollToCentre(int index);

    // The row's top edge, from the top of the content.
    float rowTop(int index) const;
    float contentHeight() const;
    RowRange visibleRows() const;
    UiRect viewportRect() const;
    bool isDragging() const { return dragging_; }
    // A finger that has moved the content this far (design pixels) is scrolling, and the release
    // that ends it is no click on the item under it.
    static constexpr float kDragSlop = 12.0f;
    bool isScrollingByFinger() const { return dragging_ && dragScrolled_; }

    // Places the content and the visible rows now (the list also does it on activation, on
    // every scroll and on every change of its data).
    void layoutNow();

    void visitRefs(RefVisitor& v) override { v(content); }

protected:
    void onActivated() override;
    void onStep() override;

    // Makes, reuses and binds the items of exactly these rows.
    virtual void showRows(RowRange rows) = 0;
    virtual void rowClicked(ListRow& row) = 0;

    // Hooks an item up to this list, for the data index (-1 returns it to the pool).
    void attachRow(ListRow& row, int index);
    // Puts the item's element where the row is.
    void placeRow(ListRow& row) const;

private:
    friend class ListRow;

    void followDrag();
    void followWheel();

    float scrollOffset_ = 0.0f;
    bool dragging_ = false;
    bool dragScrolled_ = false;
    std::int64_t dragFinger_ = 0;
    float dragStartY_ = 0.0f;
    float dragStartOffset_ = 0.0f;
};

} // namespace plat
