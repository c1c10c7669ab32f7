/*
 * Checks which open panel a back request closes, whether the request comes from a key or from
 * calling Back(). The tests open panels on chosen layers through the fixture's helper, send a
 * request and then read which objects are still active. A key press is followed by one frame so
 * that the component can see it, while a direct Back() must have done its work by the time it
 * returns.
 */
#include "tests/support/TestWorld.h"

#include "framework/ui/BackNavigation.h"
#include "framework/ui/UIElement.h"
#include "platform/input/KeyInput.h"
#include "platform/ui/UiElement.h"

#include <SDL.h>

namespace {

using ZelvoEngine::UI::BackNavigation;
using ZelvoEngine::UI::UIElement;

class BackNavigationTest : public kyrtest::TestWorld {
protected:
    UIElement& panel(const char* name, int layer, bool closesOnBack, bool open = true) {
        auto& element = world.createObject(name).addComponent<UIElement>();
        element.indexLayer = layer;
        element.RegisterOnBack = closesOnBack;
        // Set last, so a panel made with open false already has its layer and flag and differs
        // from the others only in being inactive.
        element.object().setActive(open);
        return element;
    }
    void press(SDL_Scancode key) {
        world.require<plat::KeyInput>().press(plat::KeyChord{key});
        frames(1);
    }
    static bool isOpen(const UIElement& element) { return element.object().activeSelf(); }

    BackNavigation& back = world.createObject("Screen").addComponent<BackNavigation>();
};

TEST_F(BackNavigationTest, EscapeAndThePhoneBackKeyCloseTheHighestLayerOnePanelAPress) {
    UIElement& low = panel("low", 1, true);
    UIElement& high = panel("high", 5, true);
    UIElement& middle = panel("middle", 3, true);
    // With layers 1, 5 and 3, Escape takes 5 and the phone key then takes 3, which shows that
    // creation order does not decide here.
    press(SDL_SCANCODE_ESCAPE);
    EXPECT_FALSE(isOpen(high));
    EXPECT_TRUE(isOpen(middle));
    press(SDL_SCANCODE_AC_BACK);
    EXPECT_FALSE(isOpen(middle));
    EXPECT_TRUE(isOpen(low));
    press(SDL_SCANCODE_Q);
    EXPECT_TRUE(isOpen(low)) << "another key";
}

TEST_F(BackNavigationTest, APanelThatDoesNotCloseOnBackPassesTheRequestDown) {
    UIElement& below = panel("below", 1, true);
    UIElement& stays = panel("stays", 2, false);
    back.Back();
    EXPECT_TRUE(isOpen(stays));
    EXPECT_FALSE(isOpen(below));
}

TEST_F(BackNavigationTest, APanelThatCoversWhatIsUnderItStopsTheRequestAlsoWhenItStaysOpen) {
    struct Case {
        const char* what;
        bool modal;
        bool raycastTarget;
        bool belowCloses;
    };
    // The rect must be both modal and a raycast target to stop the request, so below stays open in
    // the first row and closes in the other two. The panel over is made with RegisterOnBack false
    // and stays open in all three.
    for (const Case& c : {Case{"a modal rect", true, true, false}, Case{"a plain rect", false, true, true},
                          Case{"a modal rect the pointer passes through", true, false, true}}) {
        UIElement& below = panel("below", 1, true);
        UIElement& over = panel("over", 2, false);
        auto& rect = over.object().addComponent<plat::UiElement>();
        rect.modal = c.modal;
        rect.raycastTarget = c.raycastTarget;
        back.Back();
        EXPECT_TRUE(isOpen(over)) << c.what;
        EXPECT_EQ(isOpen(below), !c.belowCloses) << c.what;
        // An over left from the modal row would still be open on layer 2 and could block the next
        // row's request.
        world.destroy(below.object());
        world.destroy(over.object());
        frames(1);
    }
}

TEST_F(BackNavigationTest, ClosedPanelsTakeNoPartAndWithinALayerTheLastDrawnGoesFirst) {
    // Layer 9 would put this panel ahead of the other two if closed panels counted.
    UIElement& closed = panel("closed", 9, true, false);
    UIElement& first = panel("first", 2, true);
    UIElement& second = panel("second", 2, true);
    EXPECT_EQ(BackNavigation::Candidates(world),
              (std::vector<ZelvoEngine::UI::IBackBehaviour*>{&second, &first}));
    back.Back();
    EXPECT_FALSE(isOpen(second));
    EXPECT_TRUE(isOpen(first));
    EXPECT_FALSE(isOpen(closed));
}

TEST_F(BackNavigationTest, WithNoPanelOpenABackRequestDoesNothing) {
    UIElement& closed = panel("closed", 1, true, false);
    press(SDL_SCANCODE_ESCAPE);
    EXPECT_FALSE(isOpen(closed));
    EXPECT_TRUE(BackNavigation::Candidates(world).empty());
}

} // namespace
