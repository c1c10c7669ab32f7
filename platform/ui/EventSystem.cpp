#include "platform/ui/EventSystem.h"

#include "platform/engine/World.h"
#include "platform/input/TouchInput.h"

#include <algorithm>

namespace plat {

// TouchInput is made first, so its Events hook runs before ours.
EventSystem::EventSystem(World& world) : world_(world), touches_(world.service<TouchInput>()) {
    hookId_ = world_.addFrameHook(FramePhase::Events, [this] { followTouches(); });
}

EventSystem::~EventSystem() {
    world_.removeFrameHook(hookId_);
}

void EventSystem::enlist(UiElement& element) {
    if (std::find(active_.begin(), active_.end(), &element) == active_.end()) {
        active_.push_back(&element);
    }
}

void EventSystem::delist(UiElement& element) { std::erase(active_, &element); }

bool EventSystem::hitsAny(glm::vec2 screenPoint) const {
    return std::any_of(active_.begin(), active_.end(), [&](const UiElement* e) {
        return e->raycastTarget && e->screenRect().contains(screenPoint);
    });
}

std::vector<UiElement*> EventSystem::raycastAll(glm::vec2 screenPoint) const {
    if (!hitsAny(screenPoint)) {
        return {};
    }
    // Tree order reversed, then a stable sort by descending order: exactly the reverse of drawing.
    std::vector<UiElement*> hits = world_.findAll<UiElement>();
    std::reverse(hits.begin(), hits.end());
    std::erase_if(hits, [&](const UiElement* e) {
        return !e->isActive() || !e->raycastTarget || !e->screenRect().contains(screenPoint);
    });
    std::stable_sort(hits.begin(), hits.end(), [](const UiElement* a, const UiElement* b) {
        return a->sortingOrder > b->sortingOrder;
    });
    return hits;
}

bool EventSystem::click(std::string_view objectName) {
    for (UiButton* button : world_.findAll<UiButton>()) {
        if (button->isActive() && button->object().name() == objectName) {
            if (!button->interactable) {
                return false;
            }
            button->click();
            return true;
        }
    }
    return false;
}

// A click needs the same button under the touch where it went down and where it ended.
void EventSystem::followTouches() {
    for (const Touch& touch : touches_.touches()) {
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
    for (SceneObject* o = &hits.front()->object(); o != nullptr; o = o->parent()) {
        if (auto* button = o->getComponent<UiButton>(); button != nullptr && button->isActive()) {
            return button;
        }
    }
    return nullptr;
}

} // namespace plat
