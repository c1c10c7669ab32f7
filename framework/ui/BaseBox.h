#pragma once
// A box shows one item per element of a data list and keeps its items in a pool: replacing the
// list keeps every item that already holds one of the new list's data objects for that object,
// rebinds idle items to new data and clones the template only when no idle item is left. Items
// are hidden, never destroyed, so a list of the same or fewer elements creates nothing.
//
// repaint() in three passes:
//   1. every item is marked idle and hidden (Dirty = it was idle before);
//   2. marking, last element to first: the item holding each data object is reserved for it;
//   3. binding, first to last: each element gets its reserved item, else an idle or cloned one,
//      and is shown; then the layouts of attachMent reposition.
// An item idle before the repaint and found again for its data hears showNewItem twice (once in
// each of passes 2 and 3); a taken or cloned item once; an item in use throughout never.
#include "framework/ui/BaseItem.h"
#include "framework/ui/ILayoutGroup.h"
#include "platform/engine/DebugLog.h"
#include "platform/engine/World.h"

#include <concepts>
#include <memory>
#include <string>
#include <unordered_map>
#include <vector>

namespace ZelvoEngine::UI {

template <class TItem, class TData>
requires std::derived_from<TItem, BaseItem<TData>>
class BaseBox : public plat::Component {
public:
    using DataList = std::vector<std::shared_ptr<TData>>;
    using EventList = typename BaseItem<TData>::EventList;

    // Declared settings; the box itself reads neither.
    bool fixedDataArray = false;
    int limitDataSize = 10;
    // New items are cloned under it; its layouts reposition after a repaint.
    plat::Ref<plat::SceneObject> attachMent;
    plat::Ref<TItem> itemTemplate;
    // Handed to every bound item (the same lists, shared).
    std::shared_ptr<EventList> onDataAction = std::make_shared<EventList>();
    std::shared_ptr<EventList> onItemClick = std::make_shared<EventList>();
    DataList _infos;
    // The pool, in creation order.
    std::vector<plat::Ref<TItem>> items;
    // Data object -> its item, rebuilt by every repaint.
    std::unordered_map<std::shared_ptr<TData>, plat::Ref<TItem>> Item;

    virtual void setDataItem(std::shared_ptr<TData> pData, TItem& pItem) { pItem.Data(std::move(pData)); }
    // An item has become newly shown; the base does nothing.
    virtual void showNewItem(TItem& /*pItem*/) {}
    // Takes the list and repaints. Change the list in place through DataSource() and call
    // repaint() to show a change without handing a new list.
    virtual void DataSource(DataList list) {
        _infos = std::move(list);
        repaint();
    }
    virtual DataList& DataSource() { return _infos; }
    // True: items are shown with show(false), so they may play an entrance effect.
    virtual bool isItemEffect() { return false; }
    virtual void resortItem() {
        if (!attachMent) {
            return;
        }
        for (ILayoutGroup* layout : attachMent->template getComponents<ILayoutGroup>()) {
            layout->Reposition();
        }
    }

    std::vector<plat::Ref<TItem>>& Items() { return items; }
    void Items(std::vector<plat::Ref<TItem>> value) { items = std::move(value); }

    // The first item of the pool holding this very data object, now reserved for it.
    TItem* obtainItemExistData(const std::shared_ptr<TData>& pData) {
        resolvePool();
        return reserveHolder(pData);
    }

    // The first idle item, else a clone of the template under attachMent, bound to pData. Empty
    // when a clone is needed and there is no template to make it from.
    TItem* obtainItemNewData(const std::shared_ptr<TData>& pData, int index) {
        resolvePool();
        return takeIdleOrClone(pData, index);
    }

    std::vector<TItem*> GetItemsActive() const {
        std::vector<TItem*> active;
        for (const plat::Ref<TItem>& ref : items) {
            if (TItem* item = ref.get(); item != nullptr && item->object().activeSelf()) {
                active.push_back(item);
            }
        }
        return active;
    }

    void repaint() {
        resolvePool();
        Item.clear();
        for (TItem* item : pool_) {
            item->Dirty(!item->Using());
            item->Using(false);
            item->hide();
        }
        for (std::size_t i = _infos.size(); i-- > 0;) {
            if (_infos[i]) {
                reserveHolder(_infos[i]);
            }
        }
        // The count is read again before each element: a hook may change the list.
        for (std::size_t i = 0; i < _infos.size(); ++i) {
            bindElement(std::shared_ptr<TData>(_infos[i]), static_cast<int>(i));
        }
        if (attachMent) {
            resortItem();
        }
    }

    void visitRefs(plat::RefVisitor& visit) override {
        visit(attachMent);
        visit(itemTemplate);
        visit(items);
    }

private:
    // The pool's live items, looked up once per public call: the scans below run a hundred times
    // in a repaint of a hundred items. A raw pointer stays valid until the end of the frame even
    // if a hook destroys its item, which the scans then pass over.
    void resolvePool() {
        pool_.clear();
        for (const plat::Ref<TItem>& ref : items) {
            if (TItem* item = ref.get()) {
                pool_.push_back(item);
            }
        }
    }

    TItem* reserveHolder(const std::shared_ptr<TData>& pData) {
        for (TItem* item : pool_) {
            if (!item->isDoomed() && item->Data() == pData) {
                item->Using(true);
                if (item->Dirty()) {
                    showNewItem(*item);
                }
                return item;
            }
        }
        return nullptr;
    }

    TItem* takeIdleOrClone(const std::shared_ptr<TData>& pData, int index) {
        for (TItem* item : pool_) {
            if (!item->isDoomed() && !item->Using()) {
                item->Index(index);
                item->Dirty(true);
                setDataItem(pData, *item);
                handEvents(*item);
                showNewItem(*item);
                return item;
            }
        }
        return cloneItem(pData, index);
    }

    void handEvents(TItem& item) const {
        item.onDataAction = onDataAction;
        item.onItemAction = onItemClick;
    }

    void bindElement(const std::shared_ptr<TData>& element, int position) {
        TItem* item = element ? reserveHolder(element) : nullptr;
        if (item != nullptr) {
            Item[element] = item;
            item->Index(position);
            setDataItem(element, *item);
            handEvents(*item);
        } else {
            item = takeIdleOrClone(element, position);
            if (item == nullptr) {
                return;
            }
            if (element) {
                Item[element] = item;
            }
        }
        item->show(!isItemEffect());
        item->Using(true);
    }

    TItem* cloneItem(const std::shared_ptr<TData>& pData, int index) {
        const TItem* original = itemTemplate.get();
        if (original == nullptr) {
            if (!missingTemplateReported_) {
                missingTemplateReported_ = true;
                plat::logLine(
                    "BaseBox on \"" + object().name() + "\": " + std::to_string(_infos.size()) +
                    " elements need more items than the pool holds, and there is no itemTemplate to "
                    "clone; the elements left over are not shown");
            }
            return nullptr;
        }
        plat::SceneObject& copy = world().instantiate(original->object(), attachMent.get());
        auto* item = copy.template getComponent<TItem>();
        item->Dirty(true);
        item->Index(index);
        setDataItem(pData, *item);
        showNewItem(*item);
        handEvents(*item);
        items.emplace_back(item);
        pool_.push_back(item);
        return item;
    }

    std::vector<TItem*> pool_;
    bool missingTemplateReported_ = false;
};

} // namespace ZelvoEngine::UI
