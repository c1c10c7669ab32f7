#pragma once
// Lays the children of its object out in fixed-size cells, row by row downwards, columns to the
// right, in a chosen order. `pivot` says where the origin lies in the block of cells ((0, 1): the
// first cell's centre; (0.5, 0.5): the block's centre); `alignment.x` places a partial last row
// (0 left, 0.5 centred, 1 right). A child carrying a UI element is placed by its rect offset (y
// down, as UI rects are), any other by its transform. The grid never repositions by itself: its
// owner (an item box after a repaint, or other code) calls Reposition().
#include "framework/ui/ILayoutGroup.h"
#include "platform/engine/Component.h"

#include <glm/vec2.hpp>

#include <functional>
#include <vector>

namespace ZelvoEngine::UI {

enum class Sorting { None = 0, Alphabetic = 1, Horizontal = 2, Vertical = 3, Custom = 4 };

// A cell width used while the last row holds `col` children.
struct VariantSizeWithQuantity {
    int col = 0;
    float size = 0.0f;
};

class UIGrid : public plat::Clonable<UIGrid>, public ILayoutGroup {
public:
    // Negative, zero or positive as `a` goes before, with or after `b`.
    using Comparison = std::function<int(plat::Transform* a, plat::Transform* b)>;

    glm::vec2 cellSize{0.0f};
    std::vector<VariantSizeWithQuantity> variantCellSize;
    // Fewer than 1 lays out as one column (reported once).
    int col = 1;
    bool hideInactive = false;
    Sorting sorting = Sorting::None;
    glm::vec2 pivot{0.5f, 0.5f};
    glm::vec2 alignment{0.5f, 0.5f};
    Comparison onCustomSort;

    // The number of laid-out children modulo the columns: the length of a partial last row.
    int CurrentCol() const;
    // The width of the first variant for CurrentCol(), else cellSize's; the height is cellSize's.
    glm::vec2 CellSize() const { return cellSizeFor(CurrentCol()); }
    void CellSize(glm::vec2 value) { cellSize = value; }

    void Reposition() override;
    std::vector<plat::Transform*> GetChildList() const;

    static int SortByName(plat::Transform* a, plat::Transform* b);
    static int SortHorizontal(plat::Transform* a, plat::Transform* b);
    static int SortVertical(plat::Transform* a, plat::Transform* b);

protected:
    // The order for Custom when no onCustomSort is set; the base keeps child order.
    virtual void Sort(std::vector<plat::Transform*>& /*list*/) const {}

private:
    int columns() const;
    glm::vec2 cellSizeFor(int currentCol) const;

    mutable bool columnsReported_ = false;
};

} // namespace ZelvoEngine::UI
