/*
 * Keeps click listeners under rising ids and, for an accepted click, runs them from a copy.
 */
#include "platform/ui/UiButton.h"

#include <algorithm>

namespace plat {

int UiButton::addClickListener(std::function<void()> listener) {
    listeners_.emplace_back(nextListenerId_, std::move(listener));
    return nextListenerId_++;
}

void UiButton::removeClickListener(int id) {
    std::erase_if(listeners_, [id](const auto& entry) { return entry.first == id; });
}

void UiButton::click() {
    if (!acceptsClicks()) {
        return;
    }
    // Looping over the copy stays valid when a listener adds or removes entries.
    const auto snapshot = listeners_;
    for (const auto& [id, listener] : snapshot) {
        listener();
    }
}

} // namespace plat
