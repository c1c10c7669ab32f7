#pragma once
// One visual item of an item box (BaseBox), bound to one data object of the box's list. Data
// objects are shared (an idle item keeps its last one alive, so the box can find it again for
// that object) and are compared by identity. A concrete list derives its item from this:
//     struct FruitItem : plat::Clonable<FruitItem, BaseItem<Fruit>> {
//         void setData(std::shared_ptr<Fruit> fruit) override { BaseItem::setData(fruit); label->text =
//         fruit->name; }
//     };
#include "framework/ui/ObjectEvent.h"
#include "platform/engine/Component.h"
#include "platform/engine/SceneObject.h"

#include <any>
#include <memory>
#include <vector>

namespace ZelvoEngine::UI {

template <class T> class BaseItem : public plat::Component {
protected:
    std::shared_ptr<T> _data;

public:
    using EventList = std::vector<ObjectEvent>;

    // Receive the item's data (onDataAction) or the item itself, as a BaseItem<T>* (onItemAction).
    // A box binding the item hands it its own lists, shared by all its items.
    std::shared_ptr<EventList> onDataAction = std::make_shared<EventList>();
    std::shared_ptr<EventList> onItemAction = std::make_shared<EventList>();

    // Bound to an element of the box's current list.
    bool Using() const { return using_; }
    void Using(bool value) { using_ = value; }
    // Idle before the current repaint, so newly shown.
    bool Dirty() const { return dirty_; }
    void Dirty(bool value) { dirty_ = value; }
    // Position of its data in the box's list.
    int Index() const { return index_; }
    void Index(int value) { index_ = value; }
    const std::shared_ptr<T>& Data() const { return _data; }
    void Data(std::shared_ptr<T> data) { setData(std::move(data)); }

    virtual void setData(std::shared_ptr<T> data) { _data = std::move(data); }

    // Raises data event `index` with the data, then item event `index` with the item; an index
    // past either list skips that one, a negative one both.
    void executeIndex(int index) {
        const auto slot = static_cast<std::size_t>(index);
        if (index >= 0 && slot < onDataAction->size()) {
            (*onDataAction)[slot].invoke(std::any(Data()));
        }
        if (index >= 0 && slot < onItemAction->size()) {
            (*onItemAction)[slot].invoke(std::any(this));
        }
    }
    virtual void executeFirst() { executeIndex(0); }
    void executeSecond() { executeIndex(1); }

    // The base shows at once whatever `imediately` says; an item with an entrance effect uses it.
    virtual void show(bool /*imediately*/) { plat::Component::object().setActive(true); }
    virtual void hide() { plat::Component::object().setActive(false); }

private:
    bool using_ = false;
    bool dirty_ = false;
    int index_ = 0;
};

} // namespace ZelvoEngine::UI
