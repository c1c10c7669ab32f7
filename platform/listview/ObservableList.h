#pragma once
// A list that tells its listeners about every change, the data source of a ListView. Listeners
// run inside the change, after the list holds its new contents (newest listener first, with the
// re-entrancy rule of ListenerList).
#include "platform/engine/ListenerList.h"

#include <cassert>
#include <cstddef>
#include <utility>
#include <vector>

namespace plat {

enum class ListChangeKind { Added, Removed, Replaced, Reset };

// Which entries changed: `count` entries from `index` on (for a reset, the whole list).
struct ListChange {
    ListChangeKind kind;
    int index;
    int count;
};

template <class T> class ObservableList {
public:
    ObservableList() = default;
    explicit ObservableList(std::vector<T> items) : items_(std::move(items)) {}
    ObservableList(const ObservableList&) = delete;
    ObservableList& operator=(const ObservableList&) = delete;

    int size() const { return static_cast<int>(items_.size()); }
    bool empty() const { return items_.empty(); }
    // index must be below size().
    const T& at(int index) const {
        assert(inRange(index) && "ObservableList::at: index out of range");
        return items_[static_cast<std::size_t>(index)];
    }
    const std::vector<T>& items() const { return items_; }

    // The first index whose entry satisfies the test, or -1.
    template <class Pred> int indexOf(Pred&& test) const {
        for (std::size_t i = 0; i < items_.size(); ++i) {
            if (test(items_[i])) {
                return static_cast<int>(i);
            }
        }
        return -1;
    }

    void add(T item) { insert(size(), std::move(item)); }
    // index may equal size() (append).
    void insert(int index, T item) {
        assert(index >= 0 && index <= size() && "ObservableList::insert: index out of range");
        items_.insert(items_.begin() + index, std::move(item));
        changed_.raise({ListChangeKind::Added, index, 1});
    }
    void removeAt(int index) {
        assert(inRange(index) && "ObservableList::removeAt: index out of range");
        items_.erase(items_.begin() + index);
        changed_.raise({ListChangeKind::Removed, index, 1});
    }
    void set(int index, T item) {
        assert(inRange(index) && "ObservableList::set: index out of range");
        items_[static_cast<std::size_t>(index)] = std::move(item);
        changed_.raise({ListChangeKind::Replaced, index, 1});
    }
    void assign(std::vector<T> items) {
        items_ = std::move(items);
        changed_.raise({ListChangeKind::Reset, 0, size()});
    }
    void clear() { assign({}); }

    ListenerList<const ListChange&>& changed() { return changed_; }

private:
    bool inRange(int index) const { return index >= 0 && index < size(); }

    std::vector<T> items_;
    ListenerList<const ListChange&> changed_;
};

} // namespace plat
