#pragma once
// A virtualised vertical list of UI rows over an ObservableList<T>: items are cloned from
// `itemTemplate` (whose root carries an Item, a ListViewItem<T>) for the visible rows only,
// returned to a pool when their row scrolls out and reused for the rows that scroll in. Every
// change of the data source rebinds the visible rows. The list listens to its data source while
// it is active and lays itself out again on activation.
#include "platform/engine/SceneObject.h"
#include "platform/engine/World.h"
#include "platform/listview/ListViewItem.h"
#include "platform/listview/ObservableList.h"
#include "platform/listview/ScrollList.h"

#include <cassert>
#include <concepts>
#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace plat {

template <class Item, class T> class ListView : public ScrollList {
    static_assert(std::is_base_of_v<ListViewItem<T>, Item>, "ListView: Item must be a ListViewItem<T>");

public:
    // Shared by the clones of the list; kept outside every scene.
    std::shared_ptr<const SceneObject> itemTemplate;
    // Names each item's object after its entry (scripts click items by name); empty keeps the
    // template's name.
    std::function<std::string(const T&)> rowName;
    // Run, in order, when a choosable item is clicked (not by the finger that scrolls the list).
    std::vector<std::function<void(Item&)>> onItemChosen;

    ObservableList<T>* dataSource() const { return dataSource_.get(); }
    void setDataSource(std::shared_ptr<ObservableList<T>> source) {
        unlisten();
        dataSource_ = std::move(source);
        if (isActive()) {
            listen();
            rebindAll();
        }
    }

    int rowCount() const override { return dataSource_ ? dataSource_->size() : 0; }

    // The item showing this data index, or nullptr when its row is not visible.
    Item* itemAt(int index) const {
        if (index < 0) {
            return nullptr;
        }
        for (const Ref<Item>& row : rows_) {
            if (Item* item = row.get(); item != nullptr && item->index() == index) {
                return item;
            }
        }
        return nullptr;
    }

    // Scrolls to the first entry equal to the item; false (and no scroll) when there is none.
    bool scrollToItem(const T& item) requires std::equality_comparable<T> {
        const int index =
            dataSource_ ? dataSource_->indexOf([&](const T& entry) { return entry == item; }) : -1;
        if (index >= 0) {
            scrollToIndex(index);
        }
        return index >= 0;
    }

    void visitRefs(RefVisitor& v) override {
        ScrollList::visitRefs(v);
        v(rows_);
    }

protected:
    // The data may have changed while the list was inactive: every row is bound again.
    void onActivated() override {
        listen();
        releaseAll();
        ScrollList::onActivated();
    }
    void onDeactivated() override { unlisten(); }
    void onDestroyed() override { unlisten(); }

    void showRows(RowRange rows) override {
        for (const Ref<Item>& row : rows_) {
            if (Item* item = row.get();
                item != nullptr && item->index() >= 0 && !rows.contains(item->index())) {
                release(*item);
            }
        }
        for (int index = rows.first; index < rows.end; ++index) {
            Item* item = itemAt(index);
            if (item == nullptr) {
                item = &acquire();
                bind(*item, index);
            }
            placeRow(*item);
        }
    }

    void rowClicked(ListRow& row) override {
        if (!row.choosable || isScrollingByFinger()) {
            return;
        }
        auto& item = static_cast<Item&>(row);
        const auto responses = onItemChosen;
        for (const auto& respond : responses) {
            respond(item);
        }
    }

private:
    void listen() {
        if (dataSource_) {
            dataSource_->changed().add(HandlerKey(this), [this](const ListChange&) { rebindAll(); });
        }
    }
    void unlisten() {
        if (dataSource_) {
            dataSource_->changed().remove(HandlerKey(this));
        }
    }

    // Every visible row gets its entry again: indices may now point at other entries.
    void rebindAll() {
        releaseAll();
        layoutNow();
    }

    void releaseAll() {
        for (const Ref<Item>& row : rows_) {
            if (Item* item = row.get(); item != nullptr && item->index() >= 0) {
                release(*item);
            }
        }
    }

    Item& acquire() {
        for (const Ref<Item>& row : rows_) {
            if (Item* item = row.get(); item != nullptr && item->index() < 0) {
                return *item;
            }
        }
        assert(itemTemplate && content && "ListView: an item template and a content element are needed");
        SceneObject& made = world().instantiate(*itemTemplate, &content->object());
        Item* item = made.getComponent<Item>();
        assert(item != nullptr && "ListView: the item template's root must carry the item component");
        rows_.push_back(item);
        return *item;
    }

    void bind(Item& item, int index) {
        const T& entry = dataSource_->at(index);
        attachRow(item, index);
        if (rowName) {
            item.object().setName(rowName(entry));
        }
        item.object().setActive(true);
        item.showItem(entry);
    }

    void release(Item& item) {
        attachRow(item, -1);
        item.object().setActive(false);
    }

    std::shared_ptr<ObservableList<T>> dataSource_;
    std::vector<Ref<Item>> rows_;
};

} // namespace plat
