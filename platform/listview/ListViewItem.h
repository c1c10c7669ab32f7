#pragma once
// Base of the item components of a ListView<Item, T>: showItem() hands the item the entry of the
// row it now shows, each time it is given a row (reused items get other entries while scrolling).
#include "platform/listview/ListRow.h"

namespace plat {

template <class T> class ListViewItem : public ListRow {
public:
    virtual void showItem(const T& item) = 0;
};

} // namespace plat
