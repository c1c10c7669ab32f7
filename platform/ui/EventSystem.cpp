/*
 * Turns touches into button clicks and tells what lies under a screen point. Enlisted elements
 * give hitsAny() a quick first test, raycastAll() puts the hits in order, and buttonAt() climbs
 * from the topmost one to a button. Touches and the cover test for clicks by name share
 * buttonAt(), so both agree on what a tap reaches. One press is followed at a time, through a Ref
 * that tests empty once its button is destroyed.
 */
#include "platform/ui/EventSystem.h"

#include "platform/engine/Excerpt.h"
#include "platform/engine/World.h"
#include "platform/input/TouchInput.h"

#include <algorithm>

namespace plat {

// TouchInput is made first, so its Events hook runs before ours.
EventSystem::EventSystem(World& world)
    : world_(world), touches_(world.require<TouchInput>()),
      hook_(world, FramePhase::Events, [this] { followTouches(); }) {}

void EventSystem::enlist(UiElement& element) {
    if (std::find(active_.begin(), active_.end(), &element) == active_.end()) {
        active_.push_back(&element);
    }
}

void EventSystem::delist(UiElement& element) {
    std::erase(active_, &element);
}

bool EventSystem::hitsAny(glm::vec2 screenPoint) const {
    return std::any_of(active_.begin(), active_.end(),
                       [&](const UiElement* e) { return e->takesPointerAt(screenPoint); });
}

std::vector<UiElement*> EventSystem::raycastAll(glm::vec2 screenPoint) const {
    // Saves collecting and sorting the whole tree's elements when nothing takes the pointer here.
    if (!hitsAny(screenPoint)) {
        return {};
    }
    // Tree order reversed, then a stable sort by descending order: exactly the reverse of drawing.
    std::vector<UiElement*> hits = world_.findAll<UiElement>();
    std::reverse(hits.begin(), hits.end());
    std::erase_if(hits,
                  [&](const UiElement* e) { return !e->isActive() || !e->takesPointerAt(screenPoint); });
    // Elements A, B, C in tree order with sorting orders 0, 5, 0 are reversed to C, B, A and
    // sorted to B, C, A; stability keeps C, the later of the equals, ahead of A.
    std::stable_sort(hits.begin(), hits.end(), [](const UiElement* a, const UiElement* b) {
        return a->sortingOrder > b->sortingOrder;
    });
    return hits;
}

UiButton* EventSystem::findButton(std::string_view objectName) const {
    for (UiButton* button : world_.findAll<UiButton>()) {
        if (button->isActive() && button->object().name() == objectName) {
            return button;
        }
    }
    return nullptr;
}

std::string EventSystem::clickProblem(std::string_view objectName) const {
    const std::string quotedName = Excerpt::quoted(objectName);
    UiButton* button = findButton(objectName);
    if (button == nullptr) {
        return "no active control named " + quotedName;
    }
    if (!button->acceptsClicks()) {
        return "the control " + quotedName +
               " takes no clicks now (it is not interactable, or its panel is closing)";
    }
    // A button without a rect of its own cannot be tapped, only clicked by name.
    const auto* rect = button->object().getComponent<UiElement>();
    if (rect == nullptr) {
        return {};
    }
    const glm::vec2 centre = rect->screenRect().center();
    // A child over the middle, such as a label, is no cover unless it has an active button of its
    // own: buttonAt() climbs from it to this button.
    if (buttonAt(centre) != button) {
        const std::vector<UiElement*> hits = raycastAll(centre);
        const std::string over =
            hits.empty() ? "nothing that takes the pointer" : "\"" + hits.front()->object().name() + "\"";
        return "the control " + quotedName + " is covered: a tap on it reaches " + over;
    }
    return {};
}

bool EventSystem::click(std::string_view objectName) {
    if (!clickProblem(objectName).empty()) {
        return false;
    }
    // An empty problem text means this same search has just found a button, so the result is not
    // null.
    findButton(objectName)->click();
    return true;
}

// A click needs the same button under the touch where it went down and where it ended.
void EventSystem::followTouches() {
    for (const Touch& touch : touches_.touches()) {
        // A press that lands on no button leaves pressed_ empty, so another finger can still start
        // one; while a button is held, further Began touches are passed over.
        if (!pressed_ && touch.phase == TouchPhase::Began) {
            pressed_ = buttonAt(touch.position);
            pressingFinger_ = touch.fingerId;
            continue;
        }
        const bool ends = touch.phase == TouchPhase::Ended || touch.phase == TouchPhase::Canceled;
        if (!pressed_ || touch.fingerId != pressingFinger_ || !ends) {
            continue;
        }
        UiButton* pressed = pressed_.get();
        // Cleared before the click, so listeners already find no pressed button, and for a
        // cancelled touch too, which lets go without clicking.
        pressed_ = nullptr;
        if (touch.phase == TouchPhase::Ended && buttonAt(touch.position) == pressed) {
            pressed->click();
        }
    }
}

UiButton* EventSystem::buttonAt(glm::vec2 screenPoint) const {
    const std::vector<UiElement*> hits = raycastAll(screenPoint);
    if (hits.empty()) {
        return nullptr;
    }
    // Only the topmost hit is followed: if neither its object nor an ancestor has an active
    // button, the tap reaches nothing, even with a button beneath. Inactive buttons are skipped on
    // the way up.
    for (SceneObject* o = &hits.front()->object(); o != nullptr; o = o->parent()) {
        if (auto* button = o->getComponent<UiButton>(); button != nullptr && button->isActive()) {
            return button;
        }
    }
    return nullptr;
}

} // namespace plat
