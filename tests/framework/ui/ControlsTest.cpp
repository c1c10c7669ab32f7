/*
 * Exercises the small controls: a toggle bound to a shared bool, a button with optional feedback,
 * a component that turns activation into events, and an event that carries a std::any. In the
 * toggle tests the bool's change signal links the value to the mark, so a write from the test and
 * one from the toggle must have the same visible effect. The button and event tests append strings
 * to a list and compare it whole, which checks order and number of calls together.
 */
#include "tests/support/TestWorld.h"

#include "framework/ui/EventBehaviour.h"
#include "framework/ui/ObjectEvent.h"
#include "framework/ui/ZvButton.h"
#include "framework/ui/ZvToggle.h"

#include <string>
#include <vector>

namespace {

using ZelvoEngine::ZvButton;
using ZelvoEngine::ZvToggle;

// Assets outlive the world's objects, as in the game: a base constructed before the world.
struct SoundSwitch {
    plat::SharedBool sound;
};

// The order of the bases matters: SoundSwitch comes first, so sound is built before the world and
// destroyed after it, and a toggle still listening at teardown has a live signal to leave.
class ZvToggleTest : public SoundSwitch, public kyrtest::TestWorld {
protected:
    plat::SceneObject& toggleObject = world.createObject("toggle");
    plat::SceneObject& mark = toggleObject.createChild("mark");

    ZvToggle& makeToggle(plat::SharedBool* variable) {
        // The object sleeps while the toggle is wired, so that activation finds keySave and
        // targetMark already set. Callers have to activate it themselves.
        toggleObject.setActive(false);
        auto& toggle = toggleObject.addComponent<ZvToggle>();
        toggle.keySave.attach(variable);
        toggle.targetMark = mark;
        return toggle;
    }
};

TEST_F(ZvToggleTest, MarkFollowsTheSharedBoolAlsoWhenSomethingElseAssignsIt) {
    sound.setValue(true);
    ZvToggle& toggle = makeToggle(&sound);
    toggleObject.setActive(true);
    EXPECT_TRUE(mark.activeSelf());
    sound.setValue(false);
    EXPECT_FALSE(mark.activeSelf());
    toggle.Toggle();
    EXPECT_TRUE(sound.value());
    EXPECT_TRUE(mark.activeSelf());
    toggle.IsOn(false);
    EXPECT_FALSE(mark.activeSelf()) << "assigning IsOn raises the change signal the toggle listens to";
}

TEST_F(ZvToggleTest, ActivationAnnouncesTheCurrentValueAndDeactivationStopsListening) {
    sound.setValue(true);
    int announced = 0;
    // Added before the toggle wakes, so that the announcement made during activation is counted.
    sound.changed().addHandler(plat::HandlerKey(this), [&] { ++announced; });
    makeToggle(&sound);
    toggleObject.setActive(true);
    EXPECT_EQ(announced, 1);
    EXPECT_TRUE(sound.value());
    // One handler is the test's own counter and the other is the toggle's.
    EXPECT_EQ(sound.changed().handlerCount(), 2u);

    toggleObject.setActive(false);
    EXPECT_EQ(sound.changed().handlerCount(), 1u);
    sound.setValue(false);
    EXPECT_TRUE(mark.activeSelf()) << "an inactive toggle does not follow";
}

TEST_F(ZvToggleTest, WithoutASharedBoolItHoldsAValueOfItsOwn) {
    // Attaching null leaves the toggle without a shared variable; its own value starts as false
    // and drives the mark in the same way.
    ZvToggle& toggle = makeToggle(nullptr);
    toggleObject.setActive(true);
    EXPECT_FALSE(toggle.IsOn());
    EXPECT_FALSE(mark.activeSelf());
    toggle.Toggle();
    EXPECT_TRUE(toggle.IsOn());
    EXPECT_TRUE(mark.activeSelf());
}

class ZvButtonTest : public kyrtest::TestWorld {
protected:
    ZvButton& button = world.createObject("button").addComponent<ZvButton>();
    std::vector<std::string> happened;

    void SetUp() override {
        button.addClickListener([this] { happened.push_back("listener"); });
    }
};

TEST_F(ZvButtonTest, ClickRunsTheListenersThenPlaysTheFeedback) {
    auto& feedback = button.object().addComponent<plat::FeedbackSequence>();
    feedback.steps.push_back({.action = [this] { happened.push_back("feedback"); }});
    button.OnClickFeedBack = feedback;
    button.click();
    EXPECT_EQ(happened, (std::vector<std::string>{"listener", "feedback"}));
}

TEST_F(ZvButtonTest, WithoutFeedbackItIsAPlainButton) {
    button.click();
    EXPECT_EQ(happened, (std::vector<std::string>{"listener"}));
    // The listener from SetUp is still attached, so an unchanged count of 1 means the click itself
    // was ignored.
    button.interactable = false;
    button.click();
    EXPECT_EQ(happened.size(), 1u);
}

TEST_F(ZvButtonTest, ACloneTriggersItsOwnFeedback) {
    auto templ = plat::SceneObject::makeTemplate("button");
    auto& original = templ->addComponent<ZvButton>();
    auto& feedback = templ->addComponent<plat::FeedbackSequence>();
    // The reference points at a component of the template. Instantiating must redirect it to the
    // matching component of the copy, or a click on the copy would play the template's sequence.
    original.OnClickFeedBack = feedback;
    auto& copy = world.instantiate(*templ);
    EXPECT_EQ(copy.getComponent<ZvButton>()->OnClickFeedBack.get(),
              copy.getComponent<plat::FeedbackSequence>());
}

// The callbacks also run while the world tears its objects down, so what they write outlives it.
struct RaisedLog {
    std::vector<std::string> raised;
};

class EventBehaviourTest : public RaisedLog, public kyrtest::TestWorld {};

TEST_F(EventBehaviourTest, ActivationChangesRaiseTheirCallbacks) {
    auto& object = world.createObject("holder");
    // Asleep before the component is added, so both listeners are in place for the first enable.
    object.setActive(false);
    auto& events = object.addComponent<EventBehaviour>();
    events.onEnableEvent.addListener([&] { raised.push_back("enable"); });
    events.onDisableEvent.addListener([&] { raised.push_back("disable"); });
    object.setActive(true);
    object.setActive(false);
    object.setActive(true);
    EXPECT_EQ(raised, (std::vector<std::string>{"enable", "disable", "enable"}));
}

TEST(ObjectEventTest, CallbacksGetTheObjectInTheOrderTheyWereAdded) {
    ZelvoEngine::UI::ObjectEvent event;
    std::vector<std::string> got;
    event.addListener([&](const std::any& o) { got.push_back("a:" + std::any_cast<std::string>(o)); });
    const int second =
        event.addListener([&](const std::any& o) { got.push_back("b:" + std::any_cast<std::string>(o)); });
    // The payload must be a std::string object: a bare literal would be stored as const char*, and
    // the any_cast in the listeners would throw std::bad_any_cast.
    event.invoke(std::string("item"));
    event.removeListener(second);
    event.invoke(std::string("next"));
    EXPECT_EQ(got, (std::vector<std::string>{"a:item", "b:item", "a:next"}));
}

} // namespace
