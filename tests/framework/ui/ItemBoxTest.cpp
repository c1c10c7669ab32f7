/*
 * Checks how a box turns a list of data into a pool of item objects and reuses them when the list
 * changes. DataSource is the entry point: it matches elements to the items that already hold them,
 * gives the rest idle items or clones of the template, hides what is left and repositions the
 * layout. The tests look at the result from two sides, items being the whole pool in creation
 * order and Item the lookup from data to the item now showing it. The fixture's subclasses only
 * record calls, so reuse can be told from fresh showing.
 */
#include "tests/support/TestWorld.h"

#include "framework/ui/BaseBox.h"

#include <map>
#include <memory>
#include <string>

namespace {

using ZelvoEngine::UI::BaseBox;
using ZelvoEngine::UI::BaseItem;
using ZelvoEngine::UI::ILayoutGroup;
using ZelvoEngine::UI::ObjectEvent;

struct Fruit {
    std::string name;
};
using FruitPtr = std::shared_ptr<Fruit>;

struct FruitItem : plat::Clonable<FruitItem, BaseItem<Fruit>> {
    std::vector<bool> shownImmediately;
    // Records the flag before passing it on, so that the normal showing still happens and the
    // history stays readable per item.
    void show(bool imediately) override {
        shownImmediately.push_back(imediately);
        BaseItem::show(imediately);
    }
};

struct FruitBox : plat::Clonable<FruitBox, BaseBox<FruitItem, Fruit>> {
    bool effect = false;
    // Counted per item and not as one sum, because a single repaint can call showNewItem twice for
    // the same item.
    std::map<const FruitItem*, int> newlyShown;
    void showNewItem(FruitItem& item) override { ++newlyShown[&item]; }
    bool isItemEffect() override { return effect; }
    int newlyShownTotal() const {
        int total = 0;
        for (const auto& [item, count] : newlyShown) {
            total += count;
        }
        return total;
    }
};

struct CountingLayout : plat::Clonable<CountingLayout>, ILayoutGroup {
    int repositions = 0;
    void Reposition() override { ++repositions; }
};

class ItemBoxTest : public kyrtest::TestWorld {
protected:
    // The body runs after the member initialisers below, so content, box and the template object
    // exist by now.
    ItemBoxTest() {
        box.attachMent = content;
        box.itemTemplate = itemTemplate->addComponent<FruitItem>();
    }

    // Returns null for data that no item is showing, even if a hidden item in the pool still holds
    // that data.
    FruitItem* itemOf(const FruitPtr& fruit) const {
        auto it = box.Item.find(fruit);
        return it == box.Item.end() ? nullptr : it->second.get();
    }
    FruitItem& pooled(std::size_t i) const { return *box.items.at(i); }

    FruitPtr a = std::make_shared<Fruit>(Fruit{"apple"});
    FruitPtr b = std::make_shared<Fruit>(Fruit{"banana"});
    FruitPtr c = std::make_shared<Fruit>(Fruit{"cherry"});
    FruitPtr d = std::make_shared<Fruit>(Fruit{"date"});
    std::unique_ptr<plat::SceneObject> itemTemplate = plat::SceneObject::makeTemplate("Fruit");
    // Must stay above layout, which adds its component to this object during initialisation.
    plat::SceneObject& content = world.createObject("Content");
    CountingLayout& layout = content.addComponent<CountingLayout>();
    FruitBox& box = world.createObject("Box").addComponent<FruitBox>();
};

TEST_F(ItemBoxTest, AFirstListClonesOneShownItemPerElement) {
    box.DataSource({a, b, c});
    ASSERT_EQ(box.items.size(), 3u);
    EXPECT_EQ(content.childCount(), 3u);
    for (int i = 0; i < 3; ++i) {
        const FruitItem& item = pooled(static_cast<std::size_t>(i));
        EXPECT_EQ(item.Index(), i);
        EXPECT_TRUE(item.Dirty());
        EXPECT_TRUE(item.Using());
        EXPECT_TRUE(item.object().activeSelf());
        EXPECT_EQ(item.object().parent(), &content);
    }
    EXPECT_EQ(box.Item.size(), 3u);
    EXPECT_EQ(itemOf(b), &pooled(1));
    EXPECT_EQ(box.newlyShownTotal(), 3);
    // One repositioning for the whole list, not one for each item.
    EXPECT_EQ(layout.repositions, 1);
}

TEST_F(ItemBoxTest, RepaintCasesTable) {
    struct Case {
        const char* what;
        std::vector<FruitPtr> list;
        std::size_t pool;         // items after the repaint
        int newlyShown;           // showNewItem calls of the repaint
        std::vector<int> indices; // Index of the item of each element
        std::size_t active;
    };
    const std::vector<Case> cases = {
        {"the same data in another order", {c, a, b}, 3, 0, {0, 1, 2}, 3},
        {"new data: the idle item, then one clone",
         {d, b, a, std::make_shared<Fruit>()},
         4,
         2,
         {0, 1, 2, 3},
         4},
        {"fewer data", {b}, 3, 0, {0}, 1},
    };
    // The loop variable hides the fixture's fruit c, hence this->c in the body.
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // Empties the pool so that the next call builds three new items in the order a, b, c.
        // Otherwise the four items of the second row would carry over into the third.
        box.items.clear();
        box.DataSource({a, b, this->c});
        // Drops the calls made while filling the box, leaving those of the repaint under test.
        box.newlyShown.clear();
        const std::vector<FruitItem*> before = {&pooled(0), &pooled(1), &pooled(2)};
        box.DataSource(c.list);
        EXPECT_EQ(box.items.size(), c.pool);
        EXPECT_EQ(box.newlyShownTotal(), c.newlyShown);
        EXPECT_EQ(box.GetItemsActive().size(), c.active);
        for (std::size_t i = 0; i < c.list.size(); ++i) {
            FruitItem* item = itemOf(c.list[i]);
            ASSERT_NE(item, nullptr) << i;
            EXPECT_EQ(item->Index(), c.indices[i]) << i;
            EXPECT_EQ(item->Data(), c.list[i]);
            EXPECT_TRUE(item->Using());
        }
        for (const FruitPtr& old : {a, b, this->c}) {
            if (std::find(c.list.begin(), c.list.end(), old) == c.list.end()) {
                EXPECT_EQ(itemOf(old), nullptr);
            } else {
                // The nested choice maps a, b and c to their places 0, 1 and 2 in the pool before
                // the repaint.
                EXPECT_EQ(itemOf(old), before[old == a   ? 0
                                              : old == b ? 1
                                                         : 2])
                    << old->name << " keeps its item";
            }
        }
    }
    // These lines look at the state after the last row, where only b was listed.
    EXPECT_EQ(pooled(0).Data(), a) << "a hidden item keeps its data";
    EXPECT_FALSE(pooled(0).Using());
    EXPECT_FALSE(pooled(0).object().activeSelf());
}

TEST_F(ItemBoxTest, DataThatComesBackFindsItsOldItemAndHearsShowNewItemTwice) {
    box.DataSource({a, b, c});
    box.DataSource({b});
    box.newlyShown.clear();
    // At this point item 0 holds a and is hidden, item 1 shows b, and item 2 holds c and is
    // hidden. Although d stands first in the list, a must be matched beforehand, or d would take
    // item 0 as the first idle one.
    box.DataSource({d, a});
    EXPECT_EQ(itemOf(a), &pooled(0)) << "its own item, although an idle one came first";
    EXPECT_EQ(itemOf(d), &pooled(1)) << "the first idle item: b's, which is not in the list";
    EXPECT_EQ(box.newlyShown[&pooled(0)], 2);
    EXPECT_EQ(box.newlyShown[&pooled(1)], 1);
    EXPECT_EQ(box.newlyShown.count(&pooled(2)), 0u);
    EXPECT_EQ(box.items.size(), 3u);
}

TEST_F(ItemBoxTest, EmptyAndRepeatedElements) {
    box.DataSource({a, nullptr, b, a});
    ASSERT_EQ(box.items.size(), 3u) << "a is shown once; the empty element gets an item of its own";
    // The second a overwrites the index given by the first, so the last position, 3, remains.
    EXPECT_EQ(itemOf(a)->Index(), 3);
    EXPECT_EQ(pooled(1).Data(), nullptr);
    EXPECT_TRUE(pooled(1).object().activeSelf());
    // Only a and b are keys here; the null element has an item but no entry in the lookup.
    EXPECT_EQ(box.Item.size(), 2u);
}

TEST_F(ItemBoxTest, AnEffectBoxShowsItemsWithShowFalse) {
    box.DataSource({a});
    box.effect = true;
    box.DataSource({a});
    // The data is the same both times, so show runs on a repaint even for an item that is kept.
    EXPECT_EQ(pooled(0).shownImmediately, (std::vector<bool>{true, false}));
}

TEST_F(ItemBoxTest, BoundItemsShareTheBoxsEventListsAndRaiseByIndex) {
    std::vector<std::string> heard;
    box.onDataAction->emplace_back().addListener(
        [&](const std::any& data) { heard.push_back("data " + std::any_cast<FruitPtr>(data)->name); });
    for (const char* name : {"first", "second"}) {
        // The name is captured by value since the loop variable is gone when the event is raised.
        // Click events carry the item as BaseItem<Fruit>*, and any_cast needs exactly that type,
        // not FruitItem*.
        box.onItemClick->emplace_back().addListener([&heard, name](const std::any& item) {
            heard.push_back(std::string(name) + " " + std::any_cast<BaseItem<Fruit>*>(item)->Data()->name);
        });
    }
    box.DataSource({a, b});
    EXPECT_EQ(pooled(0).onDataAction, box.onDataAction);
    // Index 1 exists in the click list but not in the data list, which has one event, so only the
    // click is heard.
    pooled(1).executeSecond();
    EXPECT_EQ(heard, (std::vector<std::string>{"second banana"}));
    heard.clear();
    pooled(0).executeFirst();
    // Both lists are too short for index 2, and -1 lies below them; neither call raises anything
    // or fails.
    pooled(0).executeIndex(2);
    pooled(0).executeIndex(-1);
    EXPECT_EQ(heard, (std::vector<std::string>{"data apple", "first apple"}));
}

TEST_F(ItemBoxTest, WithoutAnAttachmentOnlyTheLayoutIsSkipped) {
    box.DataSource({a, b});
    box.attachMent = nullptr;
    box.DataSource({b});
    // The count is still 1 from the first call, while the second one has updated the items all the
    // same.
    EXPECT_EQ(layout.repositions, 1);
    EXPECT_EQ(itemOf(b), &pooled(1));
}

TEST_F(ItemBoxTest, WithoutATemplateTheElementsLeftOverAreSkippedAndReported) {
    box.DataSource({a});
    box.itemTemplate = nullptr;
    box.DataSource({a, b, c});
    // Now a comes last, yet it still finds its item. This repaint falls short too, but the log
    // below holds a single line, so the shortage is reported once. The 3 in it is the length of
    // the list, not the two elements left over.
    box.DataSource({c, b, a});
    EXPECT_EQ(box.items.size(), 1u);
    EXPECT_EQ(box.Item.size(), 1u);
    EXPECT_EQ(itemOf(a), &pooled(0));
    EXPECT_EQ(logLines(),
              (std::vector<std::string>{"BaseBox on \"Box\": 3 elements need more items than the pool "
                                        "holds, and there is no itemTemplate to clone; the elements left "
                                        "over are not shown"}));
}

} // namespace
