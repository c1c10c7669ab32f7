#pragma once
// A control that runs its click listeners when the pointer is pressed and released on it (its
// object's UI element, or a child of it, being the topmost hit both times) or when a script
// clicks it by name (EventSystem::click). Controls with more to do on a click extend click().
#include "platform/engine/Component.h"

#include <functional>
#include <utility>
#include <vector>

namespace plat {

class UiButton : public Clonable<UiButton> {
public:
    bool interactable = true;

    // Listeners run in the order they were added. The id removes one.
    int addClickListener(std::function<void()> listener);
    void removeClickListener(int id);

    // Active and interactable; controls that know more about their screen add their own rules.
    virtual bool acceptsClicks() const { return isActive() && interactable; }
    // Runs the listeners if the button accepts clicks. A listener added or removed by another
    // during the click takes effect from the next click.
    virtual void click();

private:
    std::vector<std::pair<int, std::function<void()>>> listeners_;
    int nextListenerId_ = 1;
};

} // namespace plat
