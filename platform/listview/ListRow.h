#pragma once
// What a list view knows of each of its item components, whatever their data: the row it shows
// and whether it may be chosen. A UiButton on the item's object is its click: the list view
// raises its choose event for a click only while the item is choosable.
#include "platform/engine/Component.h"

namespace plat {

class ScrollList;
class UiButton;

class ListRow : public Component {
public:
    bool choosable = true;

    // The data index this item shows, or -1 while it waits in the list's pool.
    int index() const { return index_; }

protected:
    // Derived items that override these call them first.
    void onCreated() override;
    void onDestroyed() override;

private:
    friend class ScrollList;

    void clicked();

    Ref<ScrollList> list_;
    Ref<UiButton> button_;
    int index_ = -1;
    int clickListener_ = 0;
};

} // namespace plat
