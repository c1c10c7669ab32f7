/*
 * Pins down how a panel opens and closes, with and without a show animation. The tests build a
 * panel, mainly through makePanel, drive it with calls such as show, close and Toogle, let time
 * pass with frames, and then read its active flag, its scale and the state of its player. One
 * player serves both directions: opening runs it forward, closing runs it backward, and the panel
 * is deactivated once the backward run arrives at zero. Since that depends on an arrivedBack
 * handler, the last tests also count the handlers.
 */
#include "tests/support/TestWorld.h"

#include "framework/ui/UIElement.h"
#include "framework/ui/ZvButton.h"

#include <memory>

namespace {

using Direction = plat::TrackPlayer::Direction;
using ZelvoEngine::UI::UIElement;

// A panel whose show animation scales it from 0 to 1 in a quarter second (15 frames).
class UIElementTest : public kyrtest::TestWorld {
protected:
    static void addShowAnimation(plat::SceneObject& object, UIElement& panel) {
        auto& player = object.addComponent<plat::TrackPlayer>();
        player.tracks.push_back({.channel = plat::TweenTrack::Channel::LocalScale,
                                 .from = glm::vec3(0.0f),
                                 .to = glm::vec3(1.0f),
                                 .duration = 0.25f,
                                 .ease = plat::Ease::Linear});
        // This reference is what makes a panel animated: without it, close deactivates the panel
        // at once instead of starting a run.
        panel.localTweenShow = player;
    }

    // The returned reference is caught inside the creation callback and belongs to an object the
    // world holds. With startActive false the panel is made inactive before that callback ends, so
    // it has not yet registered its arrivedBack handler when the test receives it.
    UIElement& makePanel(bool animated, bool startActive = true) {
        UIElement* panel = nullptr;
        // Wired before it comes to life, as scenes are built.
        world.createObject("panel", nullptr, [&](plat::SceneObject& object) {
            panel = &object.addComponent<UIElement>();
            if (animated) {
                addShowAnimation(object, *panel);
            }
            object.setActive(startActive);
        });
        return *panel;
    }

    // One axis is enough, because the track scales x, y and z alike.
    static float scale(const UIElement& panel) { return panel.object().transform().localScale().x; }
    static bool open(const UIElement& panel) { return panel.object().activeSelf(); }
    // Dereferences localTweenShow, so it may be used only on a panel that was given a show
    // animation.
    static plat::TrackPlayer& player(const UIElement& panel) { return *panel.localTweenShow; }
};

TEST_F(UIElementTest, AControlOnAClosingPanelTakesNoClicksUntilThePanelOpensAgain) {
    UIElement& panel = makePanel(true);
    auto& button = panel.object().createChild("Next").addComponent<ZelvoEngine::ZvButton>();
    int clicks = 0;
    button.addClickListener([&] { ++clicks; });
    frames(20);
    ASSERT_TRUE(button.acceptsClicks());
    panel.close();
    // Three of the fifteen frames leave the closing run well under way, which is the state in
    // which the click must be ignored.
    frames(3);
    EXPECT_TRUE(panel.isClosing());
    button.click();
    EXPECT_EQ(clicks, 0);
    // No frame runs between show and the next click: the panel must take clicks from the moment it
    // turns round, not from when it is fully open.
    panel.show();
    EXPECT_FALSE(panel.isClosing()) << "reversed: opening again";
    button.click();
    EXPECT_EQ(clicks, 1);
}

TEST_F(UIElementTest, CloseWithoutAnimationDeactivatesAtOnce) {
    UIElement& panel = makePanel(false);
    panel.close();
    EXPECT_FALSE(open(panel));
}

TEST_F(UIElementTest, AnimatedCloseStaysOpenUntilTheRunIsBackAtZero) {
    UIElement& panel = makePanel(true);
    panel.close();
    EXPECT_EQ(player(panel).direction(), Direction::Backward);
    // The panel was open without having run its animation, yet the close starts from 1, so it
    // shrinks from full size instead of arriving at once.
    EXPECT_EQ(player(panel).normalizedTime(), 1.0f);
    // After 14 of 15 frames about 1/15 of the scale is left. The next frame brings it to zero, and
    // the deactivation must happen in that same frame.
    frames(14);
    EXPECT_TRUE(open(panel));
    EXPECT_GT(scale(panel), 0.0f);
    frames(1);
    EXPECT_FALSE(open(panel));
    EXPECT_EQ(scale(panel), 0.0f);
}

TEST_F(UIElementTest, ShowActivatesAClosedPanelAndRunsItOpenFromZero) {
    UIElement& panel = makePanel(true, false);
    panel.show();
    EXPECT_TRUE(open(panel));
    EXPECT_TRUE(player(panel).isRunning());
    EXPECT_EQ(player(panel).normalizedTime(), 0.0f);
    frames(15);
    EXPECT_TRUE(open(panel));
    EXPECT_EQ(scale(panel), 1.0f);
    EXPECT_FALSE(player(panel).isRunning());
}

TEST_F(UIElementTest, ShowDuringAnAnimatedCloseReversesFromWhereItStandsAndNeverCloses) {
    UIElement& panel = makePanel(true);
    panel.close();
    // Six of fifteen frames backward bring the run from 1 to about 0.6. From there the way open
    // takes six more frames and the abandoned close would have needed nine, so the twenty frames
    // below outlast both.
    frames(6);
    const float reached = player(panel).normalizedTime();
    panel.show();
    EXPECT_EQ(player(panel).normalizedTime(), reached);
    EXPECT_EQ(player(panel).direction(), Direction::Forward);
    for (int i = 0; i < 20; ++i) {
        frames(1);
        ASSERT_TRUE(open(panel)) << "frame " << i;
    }
    EXPECT_EQ(scale(panel), 1.0f);
}

TEST_F(UIElementTest, ShowImmediatelyPosesTheOpenStateNowAndAFreshRunGoesOnFromZero) {
    UIElement& panel = makePanel(true, false);
    panel.show(true);
    EXPECT_EQ(scale(panel), 1.0f);
    // The immediate pose does not end the animation: the run starts at zero beside it, so the
    // first frame drops the scale from 1 to 1/15.
    frames(1);
    EXPECT_NEAR(scale(panel), 1.0f / 15.0f, 1e-4f);
}

TEST_F(UIElementTest, CloseImmediatelyPosesClosedRaisesArrivedBackAndDeactivates) {
    UIElement& panel = makePanel(true);
    panel.show();
    frames(5);
    int arrivals = 0;
    // The handler is keyed by the fixture and checks the scale while close is still executing. A
    // later check could not tell whether the pose came before or after the arrival.
    player(panel).arrivedBack().add(plat::HandlerKey(this), [&] {
        ++arrivals;
        EXPECT_EQ(scale(panel), 0.0f) << "posed closed before the arrival";
    });
    panel.close(true);
    EXPECT_EQ(arrivals, 1);
    EXPECT_FALSE(open(panel));
    EXPECT_FALSE(player(panel).isRunning());
    EXPECT_EQ(player(panel).normalizedTime(), 0.0f);
}

TEST_F(UIElementTest, CloseNotImmediatelyAndHideRelativeLeaveThePanelAsItIs) {
    UIElement& panel = makePanel(true);
    // Passing false is not the same as calling close without an argument: here it starts no run
    // and leaves the panel active.
    panel.close(false);
    panel.hideRelative();
    EXPECT_TRUE(open(panel));
    EXPECT_FALSE(player(panel).isRunning());
}

TEST_F(UIElementTest, ShowBoolOpensOrCloses) {
    UIElement& panel = makePanel(false, false);
    panel.ShowBool(true);
    EXPECT_TRUE(open(panel));
    panel.ShowBool(false);
    EXPECT_FALSE(open(panel));
    panel.showRelative();
    EXPECT_TRUE(open(panel));
}

TEST_F(UIElementTest, ToogleOpensClosesAndTurnsARunningAnimation) {
    UIElement& plain = makePanel(false);
    plain.Toogle();
    EXPECT_FALSE(open(plain));
    plain.Toogle();
    EXPECT_TRUE(open(plain));

    UIElement& panel = makePanel(true, false);
    panel.Toogle();
    EXPECT_TRUE(open(panel));
    EXPECT_EQ(player(panel).direction(), Direction::Forward);
    frames(5);
    const float reached = player(panel).normalizedTime();
    panel.Toogle();
    EXPECT_EQ(player(panel).direction(), Direction::Backward);
    EXPECT_EQ(player(panel).normalizedTime(), reached) << "turned without a jump";
    // Two turns without a frame between them must cancel out. The run stands at about 5/15, so the
    // fifteen frames that follow are more than the ten it needs to settle open.
    panel.Toogle();
    EXPECT_EQ(player(panel).direction(), Direction::Forward);
    frames(15);
    EXPECT_TRUE(open(panel));
    panel.Toogle();
    EXPECT_EQ(player(panel).normalizedTime(), 1.0f) << "a settled open panel closes from 1";
    frames(15);
    EXPECT_FALSE(open(panel));
}

TEST_F(UIElementTest, BackRequestClosesOnlyARegisteredPanel) {
    // Each pass makes a new panel, since the registered one ends up closed. The calls go through
    // the interface to show what a caller holding only an IBackBehaviour sees.
    for (const bool registered : {false, true}) {
        UIElement& panel = makePanel(false);
        panel.RegisterOnBack = registered;
        panel.indexLayer = 7;
        ZelvoEngine::UI::IBackBehaviour& back = panel;
        EXPECT_EQ(back.BlockHere(), registered);
        EXPECT_EQ(back.GetIndex(), 7);
        back.OnBack();
        EXPECT_EQ(open(panel), !registered);
    }
}

TEST_F(UIElementTest, ArrivedBackHandlerIsRegisteredOncePerLoadAlsoForClonesAndRemovedOnDestruction) {
    auto templ = plat::SceneObject::makeTemplate("panel");
    auto& original = templ->addComponent<UIElement>();
    addShowAnimation(*templ, original);

    auto& first = *world.instantiate(*templ).getComponent<UIElement>();
    // The second panel is cloned from a live one that already has its handler, the case in which a
    // copied handler and a newly registered one could add up to two.
    auto& second = *world.instantiate(first.object()).getComponent<UIElement>();
    EXPECT_EQ(player(first).arrivedBack().size(), 1u);
    EXPECT_EQ(player(second).arrivedBack().size(), 1u);
    EXPECT_NE(&player(first), &player(second));

    second.close();
    frames(15);
    EXPECT_FALSE(open(second));
    EXPECT_TRUE(open(first));

    // No frame runs before the counts are read, so the handler must be removed during the destroy
    // call itself, and only from the destroyed panel's own player.
    world.destroy(first);
    EXPECT_EQ(player(second).arrivedBack().size(), 1u);
    EXPECT_EQ(first.localTweenShow->arrivedBack().size(), 0u);
}

TEST_F(UIElementTest, PanelThatStartsClosedRegistersAtItsFirstShow) {
    UIElement& panel = makePanel(true, false);
    // The handler is absent while the panel has never been active. The first show must add it
    // before any close can finish, or the run would reach zero with nothing to deactivate the
    // panel.
    EXPECT_EQ(player(panel).arrivedBack().size(), 0u);
    panel.show();
    EXPECT_EQ(player(panel).arrivedBack().size(), 1u);
    panel.close();
    frames(15);
    EXPECT_FALSE(open(panel));
}

} // namespace
