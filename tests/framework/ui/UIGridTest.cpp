/*
 * Checks where a grid puts its children, in which order it takes them and how wide its cells are.
 * The fixture owns one grid on one root; a test adds children, sets the grid's public fields and
 * calls Reposition, which writes the new places into the children, and cells reads them back.
 * Changing a field moves nothing until Reposition runs. Children with a UI component are checked
 * by their rect offset, where y grows downwards, and the others by their local position, where y
 * grows upwards.
 */
#include "tests/support/TestWorld.h"

#include "framework/ui/UIGrid.h"
#include "platform/ui/UiImage.h"

#include <string>
#include <utility>
#include <vector>

namespace {

using ZelvoEngine::UI::Sorting;
using ZelvoEngine::UI::UIGrid;
using Cells = std::vector<std::pair<float, float>>;

class UIGridTest : public kyrtest::TestWorld {
protected:
    // The members declared further down are initialised before this body runs, so grid can already
    // be used here.
    UIGridTest() {
        grid.cellSize = {100.0f, 50.0f};
        grid.col = 3;
    }

    void addChildren(int count) {
        for (int i = 0; i < count; ++i) {
            root.createChild("Cell " + std::to_string(i));
        }
    }
    // Lists the places in child order, which differs from the layout order once a sorting is set.
    Cells cells() const {
        Cells at;
        for (const auto& child : root.children()) {
            at.emplace_back(child->transform().localPosition().x, child->transform().localPosition().y);
        }
        return at;
    }

    // Must stay above grid, whose initialiser adds the component to this object.
    plat::SceneObject& root = world.createObject("Grid");
    UIGrid& grid = root.addComponent<UIGrid>();
};

// With the centred pivot, columns stand at -100, 0 and 100. The last row lacks one cell, so
// alignment 0.5 shifts it by 0.5 * 100 = 50 to -50 and 50, and alignment 1 by 100 to 0 and 100.
// Pivot (0, 1) puts the top left cell at the origin, pivot (1, 0) the bottom right place.
TEST_F(UIGridTest, CellsOfAPartialLastRowUnderEachPivotAndAlignmentTable) {
    struct Case {
        glm::vec2 pivot;
        float alignment;
        Cells expected;
    };
    // Eight cells of 100 x 50 in three columns: two full rows and a last row of two.
    const Case cases[] = {
        {{0.5f, 0.5f},
         0.0f,
         {{-100, 50}, {0, 50}, {100, 50}, {-100, 0}, {0, 0}, {100, 0}, {-100, -50}, {0, -50}}},
        {{0.5f, 0.5f},
         0.5f,
         {{-100, 50}, {0, 50}, {100, 50}, {-100, 0}, {0, 0}, {100, 0}, {-50, -50}, {50, -50}}},
        {{0.5f, 0.5f},
         1.0f,
         {{-100, 50}, {0, 50}, {100, 50}, {-100, 0}, {0, 0}, {100, 0}, {0, -50}, {100, -50}}},
        {{0.0f, 1.0f},
         0.5f,
         {{0, 0}, {100, 0}, {200, 0}, {0, -50}, {100, -50}, {200, -50}, {50, -100}, {150, -100}}},
        {{1.0f, 0.0f},
         1.0f,
         {{-200, 100}, {-100, 100}, {0, 100}, {-200, 50}, {-100, 50}, {0, 50}, {-100, 0}, {0, 0}}},
    };
    addChildren(8);
    // The same children are laid out again for each case, so a result must not depend on where the
    // previous case left them.
    for (const Case& c : cases) {
        grid.pivot = c.pivot;
        grid.alignment = {c.alignment, 0.5f};
        grid.Reposition();
        EXPECT_EQ(cells(), c.expected)
            << "pivot " << c.pivot.x << "," << c.pivot.y << " alignment " << c.alignment;
    }
}

TEST_F(UIGridTest, SevenCellsCentredPutTheLastAloneInTheMiddle) {
    addChildren(7);
    // Uses the default pivot and alignment. The last row lacks two cells and is shifted by 0.5 *
    // 200 = 100, from -100 to 0.
    grid.Reposition();
    const Cells at = cells();
    EXPECT_EQ(Cells(at.begin(), at.begin() + 3), (Cells{{-100, 50}, {0, 50}, {100, 50}}));
    EXPECT_EQ(at.back(), std::make_pair(0.0f, -50.0f));
}

TEST_F(UIGridTest, OneColumnStacksDownwardsWhateverThePivotX) {
    addChildren(3);
    grid.col = 1;
    // A single column has no width between its first and last cell, so the horizontal pivot has
    // nothing to shift.
    grid.pivot = {0.0f, 0.5f};
    grid.Reposition();
    EXPECT_EQ(cells(), (Cells{{0, 50}, {0, 0}, {0, -50}}));
}

TEST_F(UIGridTest, ZeroColumnsLayOutAsOneAndAreReportedOnce) {
    addChildren(2);
    grid.col = 0;
    grid.Reposition();
    EXPECT_EQ(grid.CurrentCol(), 0);
    EXPECT_EQ(cells(), (Cells{{0, 25}, {0, -25}}));
    // A second bad value is laid out without another log line: the report comes once per grid, not
    // once per value.
    grid.col = -2;
    grid.Reposition();
    EXPECT_EQ(logLines(),
              (std::vector<std::string>{
                  "UIGrid on \"Grid\": col is 0, but a grid needs at least 1 column; laid out as 1"}));
}

TEST_F(UIGridTest, VariantWidthsFollowTheLengthOfTheLastRow) {
    grid.variantCellSize = {{1, 80.0f}, {1, 60.0f}};
    addChildren(7);
    // CurrentCol is the length of an incomplete last row, not the column setting: 7 % 3 = 1 here,
    // and 6 % 3 = 0 below, where the last row is full. That number selects the entry in
    // variantCellSize, and cellSize is used when no entry matches.
    EXPECT_EQ(grid.CurrentCol(), 1);
    EXPECT_EQ(grid.CellSize(), glm::vec2(80.0f, 50.0f)) << "the first entry for the column count";
    grid.Reposition();
    Cells at = cells();
    EXPECT_EQ(Cells(at.begin(), at.begin() + 3), (Cells{{-80, 50}, {0, 50}, {80, 50}}));
    root.child(6).setActive(false);
    grid.hideInactive = true;
    EXPECT_EQ(grid.CurrentCol(), 0) << "an inactive child is left out and not counted";
    EXPECT_EQ(grid.CellSize(), glm::vec2(100.0f, 50.0f));
    grid.Reposition();
    at = cells();
    EXPECT_EQ(Cells(at.begin(), at.begin() + 3), (Cells{{-100, 25}, {0, 25}, {100, 25}}));
    EXPECT_EQ(at[6], std::make_pair(0.0f, -50.0f)) << "the left-out child keeps its place";
    // The setter writes cellSize itself, while the getter of the same name may answer with a
    // variant.
    grid.CellSize({10.0f, 20.0f});
    EXPECT_EQ(grid.cellSize, glm::vec2(10.0f, 20.0f));
}

TEST_F(UIGridTest, SortingsOrderTheCellsTable) {
    grid.col = 1;
    grid.cellSize = {100.0f, 10.0f};
    // Names, and places before the layout: x and y.
    const std::vector<std::tuple<std::string, float, float>> children = {
        {"b", 5.0f, 1.0f}, {"c", -5.0f, 3.0f}, {"a", 0.0f, 2.0f}};
    struct Case {
        Sorting sorting;
        std::vector<std::string> order;
    };
    // Horizontal goes from the smallest x, Vertical from the greatest y. Custom without a function
    // keeps the child order. Custom has to stay the last case, because the check after the loop
    // relies on that sorting being set.
    const Case cases[] = {{Sorting::None, {"b", "c", "a"}},
                          {Sorting::Alphabetic, {"a", "b", "c"}},
                          {Sorting::Horizontal, {"c", "a", "b"}},
                          {Sorting::Vertical, {"c", "a", "b"}},
                          {Sorting::Custom, {"b", "c", "a"}}};
    for (const Case& c : cases) {
        // Removing the old children and creating new ones gives each case the same unsorted start.
        while (root.childCount() > 0) {
            world.destroy(root.child(0));
            world.frame();
        }
        for (const auto& [name, x, y] : children) {
            root.createChild(name).transform().setLocalPosition({x, y, 0.0f});
        }
        grid.sorting = c.sorting;
        std::vector<std::string> order;
        for (plat::Transform* child : grid.GetChildList()) {
            order.push_back(child->owner().name());
        }
        EXPECT_EQ(order, c.order) << static_cast<int>(c.sorting);
    }
    // Swapping the arguments reverses the name order to c, b, a. Three rows of height 10 around
    // the centre put the first at 10.
    grid.onCustomSort = [](plat::Transform* a, plat::Transform* b) { return UIGrid::SortByName(b, a); };
    grid.Reposition();
    EXPECT_EQ(root.findChild("c")->transform().localPosition().y, 10.0f) << "laid out first: the top cell";
}

TEST_F(UIGridTest, UiChildrenArePlacedByTheirRectOffsetWithYDown) {
    for (int i = 0; i < 2; ++i) {
        root.createChild("Tile").addComponent<plat::UiImage>();
    }
    grid.col = 2;
    grid.Reposition();
    EXPECT_EQ(root.child(0).getComponent<plat::UiImage>()->position, glm::vec2(-50.0f, 0.0f));
    EXPECT_EQ(root.child(1).getComponent<plat::UiImage>()->position, glm::vec2(50.0f, 0.0f));
    grid.col = 1;
    // The first layout left both tiles at the same height, so this sorting has a tie to settle,
    // and the child order decides it.
    grid.sorting = Sorting::Vertical;
    grid.Reposition();
    EXPECT_EQ(root.child(0).getComponent<plat::UiImage>()->position, glm::vec2(0.0f, -25.0f))
        << "first: highest";
    EXPECT_EQ(root.child(1).getComponent<plat::UiImage>()->position, glm::vec2(0.0f, 25.0f));
}

} // namespace
