/*
 * Tests the scrolling level list, first inside a running game and then one item on its own. The
 * first fixture saves the unlocked and chosen level, starts the game and builds the list over it;
 * the tests then scroll, click by name and judge the result from the log, the save store and the
 * level object. Items take their look from the unlocked level when they are given data or
 * activated, so a changed value alone leaves them as they were. The list scrolls to the chosen
 * level in its first late step, which is why many tests run a frame before they look.
 */
#include "framework/core/GraphicColorPicker.h"
#include "game/LevelSelectBuilder.h"
#include "platform/render/Renderer.h"
#include "platform/ui/EventSystem.h"
#include "services/VynAdsManager.h"
#include "services/VynManager.h"
#include "tests/game/GameFixture.h"

#include <gtest/gtest.h>

#include <algorithm>

namespace kyrtest {
namespace {

// Compared with whole log lines, so it has to match the logged text exactly.
constexpr const char* kLevelStart = "Log event : LEVEL_START";
constexpr const char* kInterstitialRequest = "Vyn ShowInterstitialAd 0";

// The game scene with a catalogue of 40 levels, the facade (which logs every analytics event)
// and an ad manager without a network (every interstitial request is answered SKIPPED), and the
// level-select panel built over it.
class LevelSelectTest : public GameFixture {
protected:
    // The save entries are written before startGame, which reads them, and the list is built last
    // because it needs the catalogue and a world with the game in it.
    void open(int unlocked, int chosen) {
        loadLevels(std::vector<LevelShape>(40, LevelShape{{{0.0f, 0.0f}}}));
        save().save<int>("UnlockLevel", unlocked);
        save().save<int>("ChooseLevel", chosen);
        startGame();
        world.createObject("Vyn").addComponent<Vyn::VynManager>();
        world.createObject("Ads").addComponent<Vyn::VynAdsManager>();
        list = &Kyrron::LevelSelectBuilder::build(world, world.createObject("Canvas"), *content);
    }

    // Brings the level's row into view and returns its item.
    Kyrron::ItemChooseLevel& item(int level) {
        // Levels count from 1 and rows from 0, hence the minus one here and in the helpers below.
        list->scrollToIndex(level - 1);
        Kyrron::ItemChooseLevel* shown = list->itemAt(level - 1);
        // The list keeps items for the rows near its view, so use the returned item before
        // scrolling elsewhere. This check reports a missing item but does not stop the test.
        EXPECT_NE(shown, nullptr) << "level " << level;
        return *shown;
    }

    bool click(int level) {
        // Finds the item by its object's name, so its row has to be in view; tests for rows
        // further down call item first.
        return world.require<plat::EventSystem>().click("Level " + std::to_string(level));
    }

    long linesSinceMark(const std::string& line) const {
        // Held in a local so that both iterators below belong to the same sequence of lines.
        const auto lines = logLines();
        return std::count(lines.begin() + static_cast<long>(mark_), lines.end(), line);
    }
    // Remembers how many lines there are now; later counts skip that many, which leaves out what
    // the start of the scene logged.
    void setMark() { mark_ = logLines().size(); }

    bool showsAtTop(int level) const { return list->visibleRows().first == level - 1; }
    // The level's row holds the middle of the list's viewport.
    bool showsInTheMiddle(int level) const {
        const Kyrron::ItemChooseLevel* shown = list->itemAt(level - 1);
        // A row out of view has no item and so cannot hold the middle.
        if (shown == nullptr) {
            return false;
        }
        const plat::UiRect row = shown->object().getComponent<plat::UiElement>()->screenRect();
        const float middle = list->viewportRect().center().y;
        // The lower bound is included and the upper one is not, so a middle on the border of two
        // rows belongs to one of them: with rows from 100 to 200 and 200 to 300 and a middle of
        // 200, it is the second.
        return row.min.y <= middle && middle < row.max().y;
    }

    // Set by open; a test that skips open has no list.
    Kyrron::BoxSelectLevel* list = nullptr;

private:
    std::size_t mark_ = 0;
};

TEST_F(LevelSelectTest, ItemsShowTheirStateWithEightLevelsUnlocked) {
    open(8, 1);
    struct Case {
        int level;
        // The state as an index into the item's colours: 0 for a level already passed, 1 for the
        // newest unlocked one, 2 for a locked one.
        int variant;
    };
    // With 8 unlocked the cases stand on both sides of the border: 7 is passed, 8 is the newest
    // and 9 is locked, with the first and last level as the far ends.
    const Case cases[] = {{1, 0}, {7, 0}, {8, 1}, {9, 2}, {40, 2}};
    for (const Case& c : cases) {
        Kyrron::ItemChooseLevel& shown = item(c.level);
        EXPECT_EQ(shown.object().name(), "Level " + std::to_string(c.level));
        EXPECT_EQ(shown.CacheLevel()->level, c.level);
        EXPECT_EQ(shown.textLevel->text, std::to_string(c.level));
        const auto* colours = shown.textLevel->object().getComponent<ZelvoEngine::Core::GraphicColorPicker>();
        // The colour is looked up by the variant, with a checked access that throws if the picker
        // has too few colours.
        EXPECT_EQ(shown.textLevel->color, colours->colors.at(static_cast<std::size_t>(c.variant))) << c.level;
        EXPECT_EQ(shown.icon->object().activeSelf(), c.variant == 0) << c.level;
        // The newest unlocked level has no picture yet but can be chosen; locked ones alone
        // refuse.
        EXPECT_EQ(shown.choosable, c.variant != 2) << c.level;
    }
}

TEST_F(LevelSelectTest, AClickOnALockedItemChoosesNothingAndRequestsNoInterstitial) {
    open(8, 3);
    // Brings the locked row into view, so the click meets a real item and is refused for its state
    // and not for want of a target.
    item(9);
    setMark();
    click(9);
    EXPECT_EQ(content->currentChooseLevel.value(), 3);
    EXPECT_EQ(linesSinceMark(kInterstitialRequest), 0);
    EXPECT_EQ(linesSinceMark(kLevelStart), 0);
}

TEST_F(LevelSelectTest, ChoosingALevelLoadsItOnTheClickAndAgainAfterTheInterstitial) {
    open(8, 1);
    setMark();
    ASSERT_TRUE(click(4));
    // The level starts once on the click and once more when the interstitial is answered, which
    // happens at once here; the request itself is made a single time.
    EXPECT_EQ(linesSinceMark(kLevelStart), 2);
    EXPECT_EQ(linesSinceMark(kInterstitialRequest), 1);
    EXPECT_EQ(content->currentChooseLevel.value(), 4);
    EXPECT_EQ(save().load<int>("ChooseLevel", 0), 4);
    frames(1);
    ASSERT_NE(level(), nullptr);
    EXPECT_EQ(level()->levelData->level, 4);
    // Although the level was loaded twice, one level object is left once the frame has run.
    EXPECT_EQ(world.findAll<Kyrron::LevelManager>().size(), 1u);
}

TEST_F(LevelSelectTest, ChoosingTheLevelBeingPlayedReloadsItFromItsTemplate) {
    open(8, 5);
    // Kept for the comparison of addresses below; it must not be dereferenced after the click,
    // which replaces the level.
    Kyrron::LevelManager* playing = level();
    item(5);
    setMark();
    ASSERT_TRUE(click(5));
    EXPECT_EQ(linesSinceMark(kLevelStart), 2);
    ASSERT_NE(level(), nullptr);
    // Choosing the number already chosen must still build a new level, so the reload cannot depend
    // on the value having changed.
    EXPECT_NE(level(), playing);
    EXPECT_EQ(level()->levelData->level, 5);
}

TEST_F(LevelSelectTest, OpeningScrollsOnceToTheChosenLevelInTheMiddleAndClosingScrollsBackToTheFirst) {
    open(40, 37);
    // The first scroll waits for the first late step.
    EXPECT_EQ(list->scrollOffset(), 0.0f);
    frames(1);
    // Kept to show at the end that reopening leads to the very same place.
    const float toChosen = list->scrollOffset();
    EXPECT_TRUE(showsInTheMiddle(37));
    // Level 37 is row 36, so a first visible row below 36 means that at least one earlier level is
    // in view.
    EXPECT_LT(list->visibleRows().first, 36) << "the levels before it show above it";
    EXPECT_FALSE(list->fisrtLate);

    // Afterwards the player scrolls freely.
    list->setScrollOffset(500.0f);
    // Frames pass to show that the late step does not pull the list back to the chosen level
    // again.
    frames(2);
    EXPECT_EQ(list->scrollOffset(), 500.0f);

    list->object().setActive(false);
    // Read without running a frame: closing puts the list back at once, and the scroll to the
    // chosen level waits for the next opening.
    EXPECT_EQ(list->scrollOffset(), 0.0f);
    list->object().setActive(true);
    frames(1);
    EXPECT_EQ(list->scrollOffset(), toChosen);
}

// The rows refer to the catalogue's own entries, and however far the list scrolls it keeps items
// for the rows it shows only.
TEST_F(LevelSelectTest, RowsReferToTheCatalogueAndOnlyVisibleRowsHaveItems) {
    open(40, 1);
    frames(1);
    ASSERT_EQ(list->dataSource()->size(), 40);
    for (int k = 0; k < 40; ++k) {
        // Compares addresses, not contents: the rows point into the catalogue's vector, which
        // therefore must not be resized while the list is in use.
        EXPECT_EQ(list->dataSource()->at(k), &content->levels.levels[static_cast<std::size_t>(k)]);
    }
    // The offsets go forwards, back and to a very large value, so rows enter the view from both
    // directions.
    for (float offset : {0.0f, 700.0f, 2900.0f, 1300.0f, 100000.0f}) {
        list->setScrollOffset(offset);
        const plat::RowRange visible = list->visibleRows();
        const auto items = world.findAll<Kyrron::ItemChooseLevel>(true);
        // The end is exclusive, and two items more than the rows in view are allowed: with rows 3
        // to 8 showing, end is 9 and up to eight items may exist.
        EXPECT_LE(static_cast<int>(items.size()), visible.end - visible.first + 2) << "at " << offset;
        for (int index = visible.first; index < visible.end; ++index) {
            ASSERT_NE(list->itemAt(index), nullptr) << index;
            EXPECT_EQ(list->itemAt(index)->CacheLevel()->level, index + 1);
        }
    }
}

TEST_F(LevelSelectTest, ItemsRefreshOnlyWhenShownOrActivated) {
    open(8, 1);
    EXPECT_FALSE(item(9).choosable);
    // The new value makes level 9 playable, but its item stays locked until the list is closed and
    // opened again.
    content->currentUnlockLevel.setValue(9);
    EXPECT_FALSE(item(9).choosable);
    list->object().setActive(false);
    list->object().setActive(true);
    EXPECT_TRUE(item(9).choosable);
}

TEST_F(LevelSelectTest, SnapToPutsATargetAtTheTopAndSnapChooseWaitsForTheEndOfTheFrame) {
    open(30, 1);
    frames(1);
    const plat::UiElement& target = *item(4).object().getComponent<plat::UiElement>();
    // Fetching the item has scrolled the list, so it goes back to the start and SnapTo has to do
    // the moving itself.
    list->setScrollOffset(0.0f);
    list->SnapTo(target);
    EXPECT_TRUE(showsAtTop(4));
    EXPECT_FLOAT_EQ(target.screenRect().min.y, list->viewportRect().min.y);

    content->currentChooseLevel.setValue(20);
    list->startRoutine(list->SnapChoose());
    // Starting the routine moves nothing yet: the list still stands at level 4 until the frame has
    // run.
    EXPECT_TRUE(showsAtTop(4));
    frames(1);
    EXPECT_TRUE(showsInTheMiddle(20));
}

TEST_F(LevelSelectTest, ThePanelsEdgesCoverWhatRowsShowOutsideTheList) {
    open(8, 1);
    frames(1);
    // It opens on whole rows; scrolled by the player, a row sticks out.
    list->setScrollOffset(list->rowHeight * 0.5f);
    const plat::RowRange rows = list->visibleRows();
    // The last row in view, as the range's end is exclusive.
    const plat::UiRect cut =
        list->itemAt(rows.end - 1)->object().getComponent<plat::UiElement>()->screenRect();
    const float viewportBottom = list->viewportRect().max().y;
    // Makes sure that the row really reaches past the list, or there would be nothing for the edge
    // to cover.
    ASSERT_GT(cut.max().y, viewportBottom);
    // Probes one unit inside the row's lower end, in the part that hangs out below the list.
    const auto hits = world.require<plat::EventSystem>().raycastAll({cut.center().x, cut.max().y - 1.0f});
    ASSERT_FALSE(hits.empty());
    // The first hit is the one in front, so a touch there meets the panel's edge before the row.
    EXPECT_EQ(hits.front()->object().name(), "Bottom Edge");
}

class WholeRows : public LevelSelectTest, public ::testing::WithParamInterface<int> {};

// Opened on any level (the first, one in the middle of the catalogue, the last), no row is cut at
// the list's edges: every row in view lies wholly inside it.
TEST_P(WholeRows, TheListOpensWithNoRowCutAtItsEdges) {
    open(40, GetParam());
    frames(1);
    const plat::UiRect viewport = list->viewportRect();
    const plat::RowRange rows = list->visibleRows();
    // Guards the loop below, which would pass without checking anything if no rows were in view.
    ASSERT_GE(rows.end - rows.first, 3);
    for (int row = rows.first; row < rows.end; ++row) {
        const plat::UiRect shown = list->itemAt(row)->object().getComponent<plat::UiElement>()->screenRect();
        EXPECT_GE(shown.min.y, viewport.min.y) << "level " << row + 1 << " is cut at the top";
        EXPECT_LE(shown.max().y, viewport.max().y) << "level " << row + 1 << " is cut at the bottom";
    }
}

// The first and last levels have neighbours on one side only, where the list cannot centre them as
// it can level 20.
INSTANTIATE_TEST_SUITE_P(ChosenLevel, WholeRows, ::testing::Values(1, 20, 40));

// One item on its own, with three background frames and the pictures of the real content.
class ItemChooseLevelTest : public TestWorld {
protected:
    // Builds the item by hand in the creation callback, with its background, badge, picture and
    // number wired as the item expects them, so no list or catalogue is needed.
    ItemChooseLevelTest() {
        auto texture = std::make_shared<plat::Texture>(nullptr, std::weak_ptr<SDL_Renderer>{}, "blank");
        for (int i = 0; i < 3; ++i) {
            // Three separate sprites of the same blank texture: the tests tell them apart by
            // address, so sharing one sprite would make each comparison pass.
            frames.push_back(std::make_shared<plat::Sprite>(texture, plat::SpriteRect{0, 0, 1, 1}));
        }
        // Set before the item exists, so its first refresh already sees eight unlocked levels.
        unlocked.setValue(8);
        world.createObject("Level", nullptr, [this](plat::SceneObject& object) {
            object.addComponent<plat::UiImage>();
            cell = &object.addComponent<Kyrron::ItemChooseLevel>(
                {.currentUnlockLevel = unlocked, .levelChoose = chosen});
            auto& bg = object.addComponent<ZelvoEngine::Core::ImageSpritePicker>();
            bg.frames = frames;
            cell->bg = bg;
            plat::SceneObject& badge = object.createChild("Badge");
            badge.addComponent<plat::UiImage>();
            cell->badge = badge.addComponent<ZelvoEngine::Core::ImageSpritePicker>();
            // The badge holds the same frames in reverse, so its picker must be driven on its own:
            // variant 0 shows frames[2] there while the background shows frames[0].
            cell->badge->frames = {frames.rbegin(), frames.rend()};
            cell->icon = object.createChild("Icon").addComponent<plat::UiImage>();
            cell->textLevel = object.createChild("Number").addComponent<plat::UiText>();
            // The item's pictures are loaded through the renderer's textures, so the service has
            // to be there before the first SetData.
            world.installService(std::make_unique<plat::Renderer>(world));
        });
    }

    plat::ObservableInt unlocked;
    plat::ObservableInt chosen;
    std::vector<std::shared_ptr<const plat::Sprite>> frames;
    Kyrron::ItemChooseLevel* cell = nullptr;
};

TEST_F(ItemChooseLevelTest, TheBackgroundTheBadgeAndThePictureFollowTheState) {
    // No data has been given yet, so the number must still be blank.
    EXPECT_EQ(cell->textLevel->text, "");
    struct Case {
        int level;
        int variant;
    };
    for (const Case c : {Case{3, 0}, Case{8, 1}, Case{12, 2}}) {
        cell->SetData({c.level, "icons/level_03.png", nullptr});
        EXPECT_EQ(cell->bg->Image()->sprite, frames[static_cast<std::size_t>(c.variant)]) << c.level;
        // Follows from the reversed list: level 12 is locked, variant 2, and its badge shows
        // frames[0].
        EXPECT_EQ(cell->badge->Image()->sprite, frames[static_cast<std::size_t>(2 - c.variant)]) << c.level;
        ASSERT_NE(cell->icon->sprite, nullptr);
        // Works because loading the same path again gives the same texture, so the comparison
        // shows which picture the item took.
        EXPECT_EQ(cell->icon->sprite->texture(),
                  world.require<plat::Renderer>().textures().load("icons/level_03.png"));
        EXPECT_EQ(cell->icon->object().activeSelf(), c.variant == 0);
    }
}

TEST_F(ItemChooseLevelTest, ActivationRefreshesFromTheUnlockedLevel) {
    cell->SetData({8, "icons/level_08.png", nullptr});
    // Level 8 is the newest of eight, hence the middle frame. Once 9 is unlocked it counts as
    // passed and belongs to frame 0, but the item shows that only after it has been activated
    // again.
    EXPECT_EQ(cell->bg->Image()->sprite, frames[1]);
    unlocked.setValue(9);
    EXPECT_EQ(cell->bg->Image()->sprite, frames[1]);
    cell->object().setActive(false);
    cell->object().setActive(true);
    EXPECT_EQ(cell->bg->Image()->sprite, frames[0]);
}

TEST_F(ItemChooseLevelTest, WithoutAnAdManagerAChoiceLoadsOnce) {
    int assignments = 0;
    // Counts the change notifications of the chosen level, each of which stands for one load.
    chosen.changed().addHandler(plat::HandlerKey(this), [&] { ++assignments; });
    cell->SetData({2, "icons/level_02.png", nullptr});
    cell->ChooseThisItem();
    EXPECT_EQ(chosen.value(), 2);
    // One assignment, where the scene with an ad manager loads the level a second time after the
    // interstitial.
    EXPECT_EQ(assignments, 1);
}

} // namespace
} // namespace kyrtest
