/*
 * A list of numbers is shown through a small viewport, and the tests check which rows have items,
 * what these show and where they stand as the list is scrolled, edited, dragged, wheeled and
 * clicked. The fixture builds the list, its row template and its data; tests then act on the list,
 * on the data or on TouchInput, where input needs a frame before the list reacts. Most of them end
 * in expectRowsMatchData(), which compares the items on screen with the data. The last test covers
 * ObservableList by itself, whose change notices keep the list up to date.
 */
#include "platform/listview/ListView.h"
#include "platform/input/TouchInput.h"
#include "platform/ui/EventSystem.h"
#include "platform/ui/UiButton.h"
#include "tests/support/TestWorld.h"

#include <gtest/gtest.h>

#include <SDL.h>

#include <numeric>

namespace kyrtest {
namespace {

// It records what it was last given and how often, so a test can tell a fresh bind from an
// untouched item. The starting -1 is no value of the test data.
class NumberItem : public plat::Clonable<NumberItem, plat::ListViewItem<int>> {
public:
    void showItem(const int& item) override {
        shown = item;
        ++binds;
    }
    int shown = -1;
    int binds = 0;
};

class NumberList : public plat::Clonable<NumberList, plat::ListView<NumberItem, int>> {};

// Values start at 1, so row i shows i + 1: "Row 3" is the item at index 2.
std::vector<int> numbers(int count) {
    std::vector<int> values(static_cast<std::size_t>(count));
    std::iota(values.begin(), values.end(), 1);
    return values;
}

// A 400 x 500 viewport in the middle of the screen over rows of 100 px: five rows show at once.
class ListViewTest : public TestWorld {
protected:
    // Viewport and list sit on the same object, and the content that holds the rows is its child.
    // The data source is set last, when content, row height, template and row names are in place.
    ListViewTest() {
        world.createObject("List", nullptr, [this](plat::SceneObject& panel) {
            viewport = &panel.addComponent<plat::UiElement>();
            viewport->size = {400.0f, 500.0f};
            auto& content = panel.createChild("Content").addComponent<plat::UiElement>();
            content.raycastTarget = false;
            list = &panel.addComponent<NumberList>();
            list->content = content;
            list->rowHeight = 100.0f;
            std::shared_ptr<plat::SceneObject> row = plat::SceneObject::makeTemplate("Row");
            row->addComponent<plat::UiElement>().size = {400.0f, 100.0f};
            // The button lets a row be clicked, and the row name set below is what the click tests
            // look it up by.
            row->addComponent<plat::UiButton>();
            row->addComponent<NumberItem>();
            list->itemTemplate = row;
            list->rowName = [](const int& n) { return "Row " + std::to_string(n); };
            data = std::make_shared<plat::ObservableList<int>>(numbers(20));
            list->setDataSource(data);
        });
    }

    // Pooled items stay children of the content while inactive, so the count covers every item
    // made and not just those in use.
    std::size_t itemsMade() const { return list->content->object().childCount(); }

    // Every visible row has an item that shows its entry, placed at its row.
    void expectRowsMatchData() const {
        // The range is half open: end is one past the last visible row, and an empty range skips
        // the loop.
        const plat::RowRange rows = list->visibleRows();
        for (int i = rows.first; i < rows.end; ++i) {
            const NumberItem* item = list->itemAt(i);
            ASSERT_NE(item, nullptr) << "row " << i;
            EXPECT_EQ(item->shown, data->at(i));
            const float top = item->object().getComponent<plat::UiElement>()->screenRect().min.y;
            // Screen y grows downwards, so scrolling on moves rows up. At offset 50, row 1 with
            // its top at 100 stands 50 px below the viewport's top edge.
            EXPECT_FLOAT_EQ(top, viewport->screenRect().min.y + list->rowTop(i) - list->scrollOffset());
        }
        // The loop above cannot see an item left active after its row scrolled out; comparing the
        // number of active children with the range does.
        int activeItems = 0;
        for (const auto& child : list->content->object().children()) {
            activeItems += child->activeSelf() ? 1 : 0;
        }
        EXPECT_EQ(activeItems, rows.end - rows.first);
    }

    plat::TouchInput& touches() { return world.require<plat::TouchInput>(); }

    // Both pointers refer to components owned by the world. The data is shared with the list, so a
    // test that edits it changes what the list shows.
    plat::UiElement* viewport = nullptr;
    NumberList* list = nullptr;
    std::shared_ptr<plat::ObservableList<int>> data;
};

TEST_F(ListViewTest, MakesItemsForTheVisibleRowsOnly) {
    EXPECT_EQ(list->visibleRows(), (plat::RowRange{0, 5}));
    EXPECT_EQ(itemsMade(), 5u);
    expectRowsMatchData();
    // Pooled items wait with index -1, but no row has it.
    list->setScrollOffset(50.0f);
    // Offset 50 needs six items and offset 100 only five, so this step sends one to the pool.
    list->setScrollOffset(100.0f);
    EXPECT_EQ(list->itemAt(-1), nullptr);
    // Twenty rows of 100 px less the viewport of 500 px leave 1500.
    EXPECT_EQ(list->maxScroll(), 1500.0f);
}

TEST_F(ListViewTest, ScrollOffsetsGiveTheRowsThatMeetTheViewport) {
    struct Case {
        float offset;
        float expectedOffset;
        plat::RowRange rows;
    };
    // At 50 the first and the sixth row are both cut in half and both count, which gives 0 to 6.
    // Offsets beyond the ends are clamped: 9999 becomes 1500 and -10 becomes 0.
    const Case cases[] = {
        {0.0f, 0.0f, {0, 5}},         {50.0f, 50.0f, {0, 6}},       {100.0f, 100.0f, {1, 6}},
        {1500.0f, 1500.0f, {15, 20}}, {9999.0f, 1500.0f, {15, 20}}, {-10.0f, 0.0f, {0, 5}},
    };
    for (const Case& c : cases) {
        list->setScrollOffset(c.offset);
        EXPECT_EQ(list->scrollOffset(), c.expectedOffset) << c.offset;
        EXPECT_EQ(list->visibleRows(), c.rows) << c.offset;
        expectRowsMatchData();
    }
}

TEST_F(ListViewTest, GapsAndPaddingCountInTheRowGeometry) {
    // Row i now starts at 30 + i * 120, the padding plus the row height and gap for each row
    // before it.
    list->spacing = 20.0f;
    list->padding = 30.0f;
    // Row 0 spans 30..130 and row 5 630..730: a viewport from 130 to 630 touches both edges but
    // meets neither row.
    list->setScrollOffset(130.0f);
    EXPECT_EQ(list->visibleRows(), (plat::RowRange{1, 5}));
    // A top at 140 falls in the gap below row 0; the bottom at 640 reaches into row 5.
    list->setScrollOffset(140.0f);
    EXPECT_EQ(list->visibleRows(), (plat::RowRange{1, 6}));
    // Gaps lie only between rows, so there are 19 for 20 rows: 30 + 2000 + 380 + 30 = 2440.
    EXPECT_EQ(list->contentHeight(), 30.0f + 20 * 100.0f + 19 * 20.0f + 30.0f);
    list->scrollToIndex(0);
    EXPECT_EQ(list->scrollOffset(), 0.0f);
    // Any other row comes to the top with the gap above it, and the row before it out of view.
    list->scrollToIndex(3);
    // Row 3 starts at 390, so the offset is 370, which is exactly where row 2 ends. Touching the
    // edge does not make a row visible.
    EXPECT_EQ(list->scrollOffset(), list->rowTop(3) - 20.0f);
    EXPECT_EQ(list->visibleRows().first, 3);
    expectRowsMatchData();
}

TEST_F(ListViewTest, ScrollingReusesItemsAndHandsEachItsEntry) {
    // A step of 37 shares no factor with the row height, so the viewport cuts the rows at a
    // different point each time.
    for (float offset = 0.0f; offset <= 1500.0f; offset += 37.0f) {
        list->setScrollOffset(offset);
        expectRowsMatchData();
    }
    // A viewport of 500 px can meet at most six rows of 100 px, four whole ones and parts of five
    // or fewer when none is cut, so a seventh item would mean that the pool was passed over.
    EXPECT_LE(itemsMade(), 6u);
}

TEST_F(ListViewTest, ScrollsToAnIndexOrAnItem) {
    list->scrollToIndex(7);
    EXPECT_EQ(list->scrollOffset(), 700.0f);
    // The argument is an entry and not an index: the value 4 is at index 3, so the offset becomes
    // 300. An entry that is not found gives false and leaves the offset alone.
    EXPECT_TRUE(list->scrollToItem(4));
    EXPECT_EQ(list->visibleRows().first, 3);
    EXPECT_FALSE(list->scrollToItem(99));
    EXPECT_EQ(list->scrollOffset(), 300.0f);
    // The last rows cannot reach the top: the list stops at its end.
    list->scrollToIndex(19);
    EXPECT_EQ(list->scrollOffset(), 1500.0f);
    expectRowsMatchData();
}

TEST_F(ListViewTest, EveryChangeOfTheDataRebindsTheVisibleRows) {
    data->set(2, 42);
    EXPECT_EQ(list->itemAt(2)->shown, 42);
    data->removeAt(0);
    expectRowsMatchData();
    EXPECT_EQ(list->itemAt(0)->shown, 2);
    data->insert(0, 7);
    EXPECT_EQ(list->itemAt(0)->shown, 7);
    // The list is first scrolled to its end so that the shorter data leaves the offset out of
    // range. Three rows take 300 px and fit in the viewport, so the only valid offset is 0.
    list->setScrollOffset(1500.0f);
    data->assign(numbers(3));
    // The offset follows the shorter list back to its top.
    EXPECT_EQ(list->scrollOffset(), 0.0f);
    EXPECT_EQ(list->visibleRows(), (plat::RowRange{0, 3}));
    expectRowsMatchData();
    data->clear();
    EXPECT_EQ(list->visibleRows(), (plat::RowRange{}));
    expectRowsMatchData();
}

TEST_F(ListViewTest, ListensToItsDataOnlyWhileActive) {
    list->object().setActive(false);
    // The item remains bound to its row while the list is inactive, so its bind count can be
    // watched.
    NumberItem* first = list->itemAt(0);
    const int binds = first->binds;
    data->set(0, 100);
    EXPECT_EQ(first->binds, binds);
    // Becoming active again binds the rows anew, which brings in the change made in the meantime.
    list->object().setActive(true);
    EXPECT_EQ(list->itemAt(0)->shown, 100);

    auto other = std::make_shared<plat::ObservableList<int>>(std::vector{5, 6});
    list->setDataSource(other);
    // The list must have let go of the old data, otherwise this change would rebind its rows.
    data->set(0, 200);
    EXPECT_EQ(list->itemAt(0)->shown, 5);
    EXPECT_EQ(list->visibleRows(), (plat::RowRange{0, 2}));
}

TEST_F(ListViewTest, AFingerDownInsideTheViewportDragsTheContent) {
    const glm::vec2 centre = viewport->screenRect().center();
    touches().down(0, centre);
    frames(1);
    EXPECT_TRUE(list->isDragging());
    // The content follows the finger: 120 px upwards raises the offset by 120.
    touches().move(0, centre - glm::vec2(0.0f, 120.0f));
    frames(1);
    EXPECT_EQ(list->scrollOffset(), 120.0f);
    touches().move(0, centre - glm::vec2(0.0f, 250.0f));
    frames(1);
    // The lift carries its own position, 10 px beyond the last move, and those pixels count too,
    // so the final offset is 260 and not 250.
    touches().up(0, centre - glm::vec2(0.0f, 260.0f));
    frames(2);
    EXPECT_FALSE(list->isDragging());
    EXPECT_EQ(list->scrollOffset(), 260.0f);
    expectRowsMatchData();

    // Dragging down past the top stops at the first row.
    touches().down(0, centre);
    frames(1);
    // Unclamped, this drag would take the offset from 260 to -640.
    touches().move(0, centre + glm::vec2(0.0f, 900.0f));
    frames(1);
    EXPECT_EQ(list->scrollOffset(), 0.0f);
    touches().up(0);
    frames(1);
}

TEST_F(ListViewTest, AFingerDownOutsideTheViewportScrollsNothing) {
    const glm::vec2 outside = viewport->screenRect().min - glm::vec2(10.0f);
    touches().down(0, outside);
    frames(1);
    // The same movement would scroll by 200 px had the finger gone down inside; where it went down
    // decides.
    touches().move(0, outside - glm::vec2(0.0f, 200.0f));
    frames(1);
    EXPECT_FALSE(list->isDragging());
    EXPECT_EQ(list->scrollOffset(), 0.0f);
}

// The wheel as SDL reports it; the pointer goes where the mouse hovers.
void turnWheel(plat::TouchInput& input, glm::vec2 pointer, float notches) {
    // The motion goes first because a wheel event here sets no place of its own; the list is
    // scrolled only if the pointer is over it.
    SDL_Event motion{};
    motion.type = SDL_MOUSEMOTION;
    motion.motion.x = static_cast<Sint32>(pointer.x);
    motion.motion.y = static_cast<Sint32>(pointer.y);
    input.handleSdlEvent(motion);
    SDL_Event wheel{};
    wheel.type = SDL_MOUSEWHEEL;
    wheel.wheel.preciseY = notches;
    wheel.wheel.direction = SDL_MOUSEWHEEL_NORMAL;
    input.handleSdlEvent(wheel);
}

TEST_F(ListViewTest, TheMouseWheelOverTheViewportScrollsARowANotch) {
    const glm::vec2 centre = viewport->screenRect().center();
    // A notch is worth one row of 100 px and a negative turn scrolls on: -2 gives 200. The half
    // notch back below takes off 50.
    turnWheel(touches(), centre, -2.0f);
    frames(1);
    EXPECT_EQ(list->scrollOffset(), 200.0f) << "towards the user: the rows below";
    expectRowsMatchData();
    turnWheel(touches(), centre, 0.5f);
    frames(1);
    EXPECT_EQ(list->scrollOffset(), 150.0f);
    turnWheel(touches(), centre, 30.0f);
    frames(1);
    EXPECT_EQ(list->scrollOffset(), 0.0f) << "stops at the first row";
    frames(1);
    EXPECT_EQ(list->scrollOffset(), 0.0f);

    turnWheel(touches(), viewport->screenRect().min - glm::vec2(10.0f), -2.0f);
    frames(1);
    EXPECT_EQ(list->scrollOffset(), 0.0f) << "the pointer is outside the list";
}

TEST_F(ListViewTest, AClickChoosesAnItemOnlyWhileItIsChoosable) {
    std::vector<int> chosen;
    list->onItemChosen.push_back([&](NumberItem& item) { chosen.push_back(item.shown); });
    auto& events = world.require<plat::EventSystem>();
    EXPECT_TRUE(events.click("Row 3"));
    // Index 3 holds the value 4, so the click on "Row 4" falls on this item and must add nothing
    // to chosen.
    list->itemAt(3)->choosable = false;
    events.click("Row 4");
    // A tap on a row (down and up in the same place) is a click, and scrolls nothing.
    const glm::vec2 rowOne = list->itemAt(0)->object().getComponent<plat::UiElement>()->screenRect().center();
    touches().down(0, rowOne);
    frames(1);
    touches().up(0, rowOne);
    frames(2);
    EXPECT_EQ(chosen, (std::vector{3, 1}));
    EXPECT_EQ(list->scrollOffset(), 0.0f);
    // Rows scrolled out are pooled: their names no longer answer.
    list->setScrollOffset(1500.0f);
    // At offset 1500 only the values 16 to 20 are on screen.
    EXPECT_FALSE(events.click("Row 3"));
}

TEST_F(ListViewTest, AFingerThatScrollsTheListByAnItemDoesNotChooseIt) {
    std::vector<int> chosen;
    list->onItemChosen.push_back([&](NumberItem& item) { chosen.push_back(item.shown); });
    // The item moves along under the finger, so it is under it both where it went down and
    // where it lifts.
    const glm::vec2 rowThree =
        list->itemAt(2)->object().getComponent<plat::UiElement>()->screenRect().center();
    touches().down(0, rowThree);
    frames(1);
    // The move is exactly one row height, so the finger lifts over the item it pressed and only
    // the drag tells this from a tap.
    touches().move(0, rowThree - glm::vec2(0.0f, 100.0f));
    frames(1);
    touches().up(0, rowThree - glm::vec2(0.0f, 100.0f));
    frames(2);
    EXPECT_EQ(list->scrollOffset(), 100.0f);
    EXPECT_TRUE(chosen.empty());
}

TEST(ObservableListTest, TellsWhatChangedAfterTheChange) {
    plat::ObservableList<int> list(std::vector{1, 2, 3});
    std::vector<std::pair<plat::ListChange, std::vector<int>>> seen;
    // The address of seen serves as the handler's key. The handler copies the items while it is
    // being called, which proves that the list has already changed by then.
    list.changed().add(plat::HandlerKey(&seen), [&](const plat::ListChange& change) {
        seen.push_back({change, list.items()});
    });
    list.add(4);
    list.insert(0, 0);
    list.removeAt(1);
    list.set(0, 9);
    list.assign({5, 6});
    list.clear();
    using K = plat::ListChangeKind;
    // Index and count describe the changed entries: add(4) reports where the value landed, 3. A
    // Reset starts at 0 and counts the new size, so assign gives 2 and clear gives 0.
    const std::vector<std::tuple<K, int, int, std::vector<int>>> expected{
        {K::Added, 3, 1, {1, 2, 3, 4}},   {K::Added, 0, 1, {0, 1, 2, 3, 4}},
        {K::Removed, 1, 1, {0, 2, 3, 4}}, {K::Replaced, 0, 1, {9, 2, 3, 4}},
        {K::Reset, 0, 2, {5, 6}},         {K::Reset, 0, 0, {}},
    };
    ASSERT_EQ(seen.size(), expected.size());
    for (std::size_t i = 0; i < seen.size(); ++i) {
        const auto& [kind, index, count, items] = expected[i];
        EXPECT_EQ(seen[i].first.kind, kind) << i;
        EXPECT_EQ(seen[i].first.index, index) << i;
        EXPECT_EQ(seen[i].first.count, count) << i;
        EXPECT_EQ(seen[i].second, items) << i;
    }
    // The list was cleared above, so no entry can match, and -1 stands for not found.
    EXPECT_EQ(list.indexOf([](int v) { return v > 100; }), -1);
}

} // namespace
} // namespace kyrtest
