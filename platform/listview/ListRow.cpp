/*
 * Passes clicks on the item's button to its list; the listener captures this row, so it is removed
 * on destruction.
 */
#include "platform/listview/ListRow.h"

#include "platform/engine/SceneObject.h"
#include "platform/listview/ScrollList.h"
#include "platform/ui/UiButton.h"

namespace plat {

void ListRow::onCreated() {
    button_ = object().getComponent<UiButton>();
    if (UiButton* button = button_.get()) {
        clickListener_ = button->addClickListener([this] { clicked(); });
    }
}

void ListRow::onDestroyed() {
    if (UiButton* button = button_.get()) {
        button->removeClickListener(clickListener_);
    }
}

void ListRow::clicked() {
    // A pooled row has index -1 and must not report a click.
    if (ScrollList* list = list_.get(); list != nullptr && index_ >= 0) {
        list->rowClicked(*this);
    }
}

} // namespace plat
