/*
 * Lays out UI elements on a 720 x 1280 screen and tests which of them a point hits and which
 * touches become button clicks. Each rect is worked out from its parent's, a raycast lists the
 * hits from the top down, and a press and release on the same button run its listeners. Touches
 * are queued on the input and take effect when a frame runs. Clicking by name skips the touches
 * but obeys the same covering and interactable rules.
 */
#include "platform/ui/EventSystem.h"
#include "platform/input/TouchInput.h"
#include "platform/ui/UiButton.h"
#include "platform/ui/UiImage.h"
#include "platform/ui/UiText.h"
#include "tests/support/TestWorld.h"

#include <string>
#include <vector>

namespace {

using plat::UiElement;

class UiTest : public kyrtest::TestWorld {
protected:
    plat::EventSystem& events = world.require<plat::EventSystem>();
    plat::TouchInput& touches = world.require<plat::TouchInput>();

    // Anchor is a fraction of the parent's rect, position the offset from that point to the
    // element's centre. Without a parent the screen is the parent rect.
    template <class T = UiElement>
    T& element(const std::string& name, glm::vec2 anchor, glm::vec2 position, glm::vec2 size,
               plat::SceneObject* parent = nullptr) {
        auto& e = world.createObject(name, parent).addComponent<T>();
        e.anchor = anchor;
        e.position = position;
        e.size = size;
        return e;
    }

    // Keeps the raycast's order, so comparing the names also compares which element lies on top.
    std::vector<std::string> hitNames(glm::vec2 point) const {
        std::vector<std::string> names;
        for (UiElement* e : events.raycastAll(point)) {
            names.push_back(e->object().name());
        }
        return names;
    }
};

TEST_F(UiTest, RectsHangFromTheirParentRect) {
    auto& panel = element("Panel", {0, 0}, {210, 140}, {400, 200}); // 10..410 x 40..240
    // Anchored to the panel's far corner (410, 240), its centre is (385, 230), and half its size
    // back from there is (360, 220).
    auto& corner = element("Corner", {1, 1}, {-25, -10}, {50, 20}, &panel.object());
    auto& inner = element("Inner", {0.5f, 0}, {0, 5}, {10, 10}, &corner.object());
    auto& plainChild = world.createObject("Plain", &inner.object()).createChild("Deeper");
    // Two plain objects lie between this element and Inner, so its centre is Inner's corner (380,
    // 220) and its rect begins at (379, 219).
    auto& skipping = element("Skipping", {0, 0}, {0, 0}, {2, 2}, &plainChild);

    EXPECT_EQ(panel.screenRect(), (plat::UiRect{{10, 40}, {400, 200}}));
    EXPECT_EQ(corner.screenRect(), (plat::UiRect{{360, 220}, {50, 20}}));
    EXPECT_EQ(inner.screenRect(), (plat::UiRect{{380, 220}, {10, 10}}));
    EXPECT_EQ(skipping.screenRect(), (plat::UiRect{{379, 219}, {2, 2}}))
        << "objects without an element are skipped";
}

struct RaycastCase {
    const char* name;
    glm::vec2 point;
    std::vector<std::string> hits;
};

class Raycast : public UiTest, public ::testing::WithParamInterface<RaycastCase> {
protected:
    Raycast() {
        auto& panel = element("Panel", {0.5f, 0.5f}, {0, 0}, {400, 400});    // 160..560 x 440..840
        element("Child", {0, 0}, {50, 50}, {100, 100}, &panel.object());     // 160..260 x 440..540
        element("Popup", {0.5f, 0.5f}, {0, 0}, {100, 100}).sortingOrder = 5; // 310..410 x 590..690
        // Covers 0..100 x 0..100, so the point of the inactive case would hit it if it were
        // active.
        element("Hidden", {0, 0}, {50, 50}, {100, 100}).object().setActive(false);
        // Covers 620..720 x 1180..1280, around the point of the non-target case.
        element("Decoration", {1, 1}, {-50, -50}, {100, 100}).raycastTarget = false;
    }
};

TEST_P(Raycast, HitsActiveTargetsTopmostFirst) {
    EXPECT_EQ(hitNames(GetParam().point), GetParam().hits);
}

// Y grows downwards. A rect includes its left and top edges but not its right one: the panel spans
// 160 to 560, so x = 160 hits and x = 560 misses. This way a point on a shared edge belongs to
// just one of two neighbours.
const RaycastCase kRaycastCases[] = {
    {"HigherSortingOrderFirst", {360, 640}, {"Popup", "Panel"}},
    {"ChildAboveItsParent", {200, 500}, {"Child", "Panel"}},
    {"ParentAlone", {500, 800}, {"Panel"}},
    {"LeftAndTopEdgesBelongToTheRect", {160, 440}, {"Child", "Panel"}},
    {"RightEdgeDoesNot", {560, 700}, {}},
    {"InactiveIsMissed", {50, 50}, {}},
    {"NonTargetIsMissed", {680, 1240}, {}},
    {"EmptyScreen", {700, 20}, {}},
};

INSTANTIATE_TEST_SUITE_P(EventSystem, Raycast, ::testing::ValuesIn(kRaycastCases),
                         [](const auto& info) { return std::string(info.param.name); });

// A button at 260..460 x 590..690 with a label child; a cover over its right half on top.
class ButtonTest : public UiTest {
protected:
    ButtonTest() {
        auto& image = element<plat::UiImage>("Play", {0.5f, 0.5f}, {0, 0}, {200, 100});
        button = &image.object().addComponent<plat::UiButton>();
        button->addClickListener([this] { ++clicks; });
        element<plat::UiText>("Label", {0, 0.5f}, {40, 0}, {60, 40}, &image.object()); // 270..330
        element("Cover", {0.5f, 0.5f}, {75, 0}, {50, 100}).sortingOrder = 1;           // 410..460
    }

    // Gives each phase its own frame, so the event system sees the press, the move and the release
    // one after another. The release names no position and therefore counts at the place of the
    // last move.
    void tap(glm::vec2 downAt, glm::vec2 upAt, bool cancel = false) {
        touches.down(1, downAt);
        world.frame();
        touches.move(1, upAt);
        world.frame();
        cancel ? touches.cancel(1) : touches.up(1);
        world.frame();
    }

    plat::UiButton* button = nullptr;
    int clicks = 0;
};

struct TapCase {
    const char* name;
    glm::vec2 downAt;
    glm::vec2 upAt;
    bool cancel;
    int clicks;
};

class Taps : public ButtonTest, public ::testing::WithParamInterface<TapCase> {};

TEST_P(Taps, ClickOnlyWhenPressedAndReleasedOnTheButton) {
    tap(GetParam().downAt, GetParam().upAt, GetParam().cancel);
    EXPECT_EQ(clicks, GetParam().clicks);
}

// The button spans y 590 to 690, so 580 and 700 are just outside. Moving within the button keeps
// the click, and a press on its label counts for the button because the label is its child. The
// last point is inside the button but under the cover, which takes the touch.
const TapCase kTapCases[] = {
    {"PressAndReleaseInside", {300, 600}, {380, 680}, false, 1},
    {"OnItsLabel", {290, 640}, {300, 640}, false, 1},
    {"ReleasedOutside", {300, 600}, {300, 700}, false, 0},
    {"PressedOutside", {300, 580}, {300, 600}, false, 0},
    {"Canceled", {300, 600}, {300, 600}, true, 0},
    {"UnderSomethingOnTop", {430, 640}, {430, 640}, false, 0},
};

INSTANTIATE_TEST_SUITE_P(EventSystem, Taps, ::testing::ValuesIn(kTapCases),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(ButtonTest, OneFrameTapClicksOnce) {
    // Both calls come before a frame runs, so neither may be lost or cancel the other out.
    touches.down(1, {300, 640});
    touches.up(1);
    frames(3);
    EXPECT_EQ(clicks, 1);
}

TEST_F(ButtonTest, SecondFingerDoesNotTakeOverThePress) {
    touches.down(1, {300, 640});
    world.frame();
    touches.down(2, {300, 640});
    world.frame();
    // The finger that pressed lifts away from the button, which ends the press without a click.
    // The second finger then lifts over the button, but it never owned the press.
    touches.up(1, {0, 0});
    world.frame();
    touches.up(2);
    world.frame();
    EXPECT_EQ(clicks, 0);
}

TEST_F(ButtonTest, DisabledOrHiddenButtonsDoNotClick) {
    button->interactable = false;
    tap({300, 640}, {300, 640});
    EXPECT_FALSE(events.click("Play"));
    // Made interactable again before it is hidden, so each condition is tested alone.
    button->interactable = true;
    button->object().setActive(false);
    tap({300, 640}, {300, 640});
    EXPECT_FALSE(events.click("Play"));
    EXPECT_EQ(clicks, 0);
}

TEST_F(ButtonTest, ClickByNameRunsListenersInOrder) {
    std::vector<int> order;
    // The returned number is the handle for removing just this listener. The fixture's counting
    // listener was added earlier and stays in place.
    const int first = button->addClickListener([&] { order.push_back(1); });
    button->addClickListener([&] { order.push_back(2); });
    EXPECT_TRUE(events.click("Play"));
    EXPECT_EQ(order, (std::vector<int>{1, 2}));
    EXPECT_EQ(clicks, 1);

    button->removeClickListener(first);
    EXPECT_TRUE(events.click("Play"));
    EXPECT_EQ(order, (std::vector<int>{1, 2, 2}));
    EXPECT_FALSE(events.click("Label")) << "a label is not a button";
    EXPECT_FALSE(events.click("Nothing"));
}

TEST_F(ButtonTest, AListenerMayDestroyItsButton) {
    // Destroys the button while its click is being delivered. Afterwards the test looks it up by
    // name and no longer uses the button pointer.
    button->addClickListener([this] { world.destroy(button->object()); });
    tap({300, 640}, {300, 640});
    EXPECT_EQ(clicks, 1);
    frames(2);
    EXPECT_FALSE(events.click("Play"));
}

TEST_F(ButtonTest, AModalElementTakesThePointerEverywhereAndClicksByNameGoWhereATapWould) {
    // Its rect is 310..410 x 190..290, clear of the button, so only the modal flag can block the
    // tap. Order 5 puts it above the cover as well.
    auto& panel = element("Panel", {0.5f, 0.5f}, {0, -400}, {100, 100});
    panel.modal = true;
    panel.sortingOrder = 5;
    EXPECT_EQ(hitNames({10, 10}), std::vector<std::string>{"Panel"}) << "far from its rect";
    tap({300, 640}, {300, 640});
    EXPECT_EQ(clicks, 0) << "the button is under an open modal panel";
    EXPECT_EQ(events.clickProblem("Play"), "the control \"Play\" is covered: a tap on it reaches \"Panel\"");
    EXPECT_FALSE(events.click("Play"));

    panel.object().setActive(false);
    // An empty text means that a click by name would go through. Hiding the modal panel is enough
    // to free the button.
    EXPECT_EQ(events.clickProblem("Play"), "");
    EXPECT_TRUE(events.click("Play"));
    EXPECT_EQ(clicks, 1);
    button->interactable = false;
    EXPECT_EQ(events.clickProblem("Play"),
              "the control \"Play\" takes no clicks now (it is not interactable, or its panel is closing)");
    EXPECT_EQ(events.clickProblem("Nothing"), "no active control named \"Nothing\"");
}

} // namespace
