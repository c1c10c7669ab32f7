/*
 * Checks a bar of tabs that shows one page and presses one tab at a time, and what it does when it
 * is activated, clicked or put to sleep and woken again. The fixture wires tabs, pages and
 * listeners while the bar is inactive; each test sets its options and then activates it. A choice
 * goes through changeTab, which updates the current index, the pages and the pressed states, and
 * the listeners write what they hear into one shared list, so the order across tabs and bar can be
 * compared.
 */
#include "tests/support/BlankSprite.h"
#include "tests/support/TestWorld.h"

#include "framework/ui/UIElement.h"
#include "framework/ui/ZelvoGroupTabNGUI.h"

#include <string>
#include <vector>

namespace {

using ZelvoEngine::UI::UIElement;

const plat::Color kPressed{1.0f, 0.5f, 0.0f, 1.0f};
const plat::Color kNormal{0.2f, 0.2f, 0.2f, 1.0f};

// A bar of three tabs (buttons with an image) over three pages, built asleep as a scene would be.
class TabsTest : public kyrtest::TestWorld {
protected:
    TabsTest() {
        // Keeps activation from running on a half-filled bar, since the tabs and pages are added
        // one by one below.
        root.setActive(false);
        for (int k = 0; k < 3; ++k) {
            plat::SceneObject& button = root.createChild("Tab " + std::to_string(k));
            button.addComponent<plat::UiImage>();
            button.addComponent<plat::UiButton>();
            auto& tab = button.addComponent<ZelvoTabNGUI>();
            tab.colorNormal = kNormal;
            tab.colorPressed = kPressed;
            tab.EventOnPressed().addListener(
                [this](int index) { heard.push_back("pressed " + std::to_string(index)); });
            tab.EventOnUnPress().addListener(
                [this](int index) { heard.push_back("released " + std::to_string(index)); });
            // Tab k and page k share a position in the two lists, and that position is the index
            // passed to changeTab.
            bar.groupTab.emplace_back(tab);
            bar.groupLayer.emplace_back(root.createChild("Page " + std::to_string(k)));
        }
        bar.onChooseIndex.addListener(
            [this](int index) { heard.push_back("chosen " + std::to_string(index)); });
    }

    ZelvoTabNGUI& tab(int k) const { return *bar.groupTab[static_cast<std::size_t>(k)]; }
    plat::SceneObject& page(int k) const { return *bar.groupLayer[static_cast<std::size_t>(k)]; }
    std::vector<bool> pressed() const { return {tab(0).Pressed(), tab(1).Pressed(), tab(2).Pressed()}; }
    std::vector<bool> pagesShown() const {
        return {page(0).activeSelf(), page(1).activeSelf(), page(2).activeSelf()};
    }

    plat::SceneObject& root = world.createObject("Bar");
    ZelvoGroupTabNGUI& bar = root.addComponent<ZelvoGroupTabNGUI>();
    std::vector<std::string> heard;
};

TEST_F(TabsTest, ChoosingATabShowsItsPageAndPressesOnlyIt) {
    root.setActive(true);
    // Drops anything raised by activation, so that the list holds the events of changeTab alone.
    heard.clear();
    // With false the bar raises no choice, but the tabs still raise theirs, in order and also for
    // those that were not pressed before.
    bar.changeTab(2, false);
    EXPECT_EQ(pagesShown(), (std::vector<bool>{false, false, true}));
    EXPECT_EQ(pressed(), (std::vector<bool>{false, false, true}));
    EXPECT_EQ(heard, (std::vector<std::string>{"released 0", "released 1", "pressed 2"}))
        << "no choice raised";
    EXPECT_EQ(bar.CurrentTab(), 2);
    EXPECT_EQ(tab(2).ImageSkin()->color, kPressed);
    EXPECT_EQ(tab(0).ImageSkin()->color, kNormal);

    heard.clear();
    // Index 5 has no tab or page. It is still announced and stored as the current one, and as
    // nothing matches it, all pages are hidden and all tabs released.
    bar.changeTab(5, true);
    EXPECT_EQ(heard.front(), "chosen 5");
    EXPECT_EQ(bar.CurrentTab(), 5);
    EXPECT_EQ(pagesShown(), (std::vector<bool>{false, false, false}));
    EXPECT_EQ(pressed(), (std::vector<bool>{false, false, false}));
}

TEST_F(TabsTest, PanelPagesOpenAndCloseThroughTheirPanel) {
    auto& player = page(1).addComponent<plat::TrackPlayer>();
    player.tracks.push_back({.channel = plat::TweenTrack::Channel::LocalScale, .duration = 0.25f});
    // The panel makes the difference: a page without a UIElement is inactive as soon as changeTab
    // returns, whereas this one stays active until its 0.25 track has played back.
    page(1).addComponent<UIElement>().localTweenShow = player;
    root.setActive(true);
    bar.changeTab(1, false);
    bar.changeTab(0, false);
    EXPECT_TRUE(page(1).activeSelf()) << "closing through its animation";
    // Enough frames for the closing animation to end, after which the panel deactivates the page.
    frames(15);
    EXPECT_FALSE(page(1).activeSelf());
}

TEST_F(TabsTest, ClicksReachTheGroupOnceRegistered) {
    root.setActive(true);
    tab(1).ButtonTab()->click();
    EXPECT_EQ(bar.CurrentTab(), 0) << "not registered";
    tab(1).RegisterClickTab();
    tab(1).ButtonTab()->click();
    EXPECT_EQ(bar.CurrentTab(), 1);
    // The list was not cleared, so this also shows that the earlier unregistered click raised
    // nothing.
    EXPECT_EQ(heard.front(), "chosen 1");
    tab(1).UnregisterClick();
    // Moves away from tab 1 first, since otherwise a click that still got through would leave the
    // index unchanged and go unnoticed.
    bar.changeTab(0, false);
    tab(1).ButtonTab()->click();
    EXPECT_EQ(bar.CurrentTab(), 0);
}

TEST_F(TabsTest, PicturesSwapOnlyWhenBothAreSet) {
    root.setActive(true);
    tab(0).normalSprite2D = kyrtest::blankSprite(10, 10, "up");
    tab(0).Pressed(true);
    // One picture alone is not used, so the image keeps its null sprite even though the tab is
    // pressed.
    EXPECT_EQ(tab(0).ImageSkin()->sprite, nullptr);
    tab(0).pressedSprite2D = kyrtest::blankSprite(10, 10, "down");
    tab(0).colorActive = false;
    // Black is neither kNormal nor kPressed, so any tint would show.
    tab(0).ImageSkin()->color = plat::Color::black();
    // The tab is already pressed, so this call has to apply the look again and not stop at an
    // unchanged state.
    tab(0).Pressed(true);
    EXPECT_EQ(tab(0).ImageSkin()->sprite->name(), "down");
    EXPECT_EQ(tab(0).ImageSkin()->color, plat::Color::black()) << "no tint without colorActive";
    tab(0).Pressed(false);
    EXPECT_EQ(tab(0).ImageSkin()->sprite->name(), "up");
}

TEST_F(TabsTest, AGroupThatAlwaysHasATabChoosesTabZeroInItsFirstFrame) {
    bar.AtleastOneTabChoosed = true;
    root.setActive(true);
    EXPECT_EQ(pressed(), (std::vector<bool>{false, false, false}))
        << "activation before the first frame chooses nothing";
    // Index and parent are assigned by activation, before the first frame, so they can be read
    // even when no tab is chosen yet.
    EXPECT_EQ(tab(2).Index(), 2);
    EXPECT_EQ(tab(2).ParentTab(), &bar);
    frames(1);
    EXPECT_EQ(pressed(), (std::vector<bool>{true, false, false}));
    EXPECT_EQ(heard.front(), "chosen 0");
}

TEST_F(TabsTest, ReactivationRulesTable) {
    struct Case {
        const char* what;
        bool atLeastOne;
        bool lock;
        bool refresh;
        int chosen; // before the bar goes to sleep
        int currentAfter;
        std::vector<bool> pressedAfter;
    };
    const Case cases[] = {
        {"tab 0 is chosen again", true, false, false, 0, 0, {true, false, false}},
        {"another tab is kept", true, false, false, 2, 2, {false, false, true}},
        {"locked", true, true, true, 2, 2, {false, false, true}},
        {"refreshed to tab 0", true, false, true, 2, 0, {true, false, false}},
        {"refreshed without a chosen tab: all released", false, false, true, 2, 2, {false, false, false}},
    };
    for (const Case& c : cases) {
        // The rules are set while the bar sleeps, because they are read when it wakes.
        bar.AtleastOneTabChoosed = c.atLeastOne;
        bar.isLockOnEnable = c.lock;
        bar.refreshPageOnEnable = c.refresh;
        root.setActive(true);
        // Lets the first-frame choice of tab 0 happen now, so that it cannot come later and
        // overwrite the tab chosen for the row.
        frames(1);
        bar.changeTab(c.chosen, false);
        root.setActive(false);
        // Released by hand, so that "chosen again" shows in the pressed states.
        for (int k = 0; k < 3; ++k) {
            // For a chosen tab 0 this leaves all three released, so a pressed tab 0 afterwards can
            // only come from waking. For tab 2 it keeps tab 2 pressed, which shows whether waking
            // leaves it alone.
            tab(k).Pressed(k == c.chosen && c.chosen != 0);
        }
        heard.clear();
        root.setActive(true);
        // In the last row the index stays 2 although no tab is pressed, so CurrentTab alone does
        // not tell whether a tab is chosen.
        EXPECT_EQ(bar.CurrentTab(), c.currentAfter) << c.what;
        EXPECT_EQ(pressed(), c.pressedAfter) << c.what;
        root.setActive(false);
    }
}

} // namespace
