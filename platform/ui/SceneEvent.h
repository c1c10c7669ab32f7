#pragma once
// A scene-bindable event: the callbacks a scene wires to a control's moment (activation, a
// click on an item), called in the order they were added. A copy (a cloned component) has the
// same callbacks. A callback added or removed by another during invoke() takes effect from the
// next invoke.
#include <algorithm>
#include <functional>
#include <utility>
#include <vector>

namespace plat {

template <class... Args> class SceneEvent {
public:
    using Callback = std::function<void(Args...)>;

    // The id removes it again.
    int addListener(Callback callback) {
        callbacks_.emplace_back(nextId_, std::move(callback));
        return nextId_++;
    }
    void removeListener(int id) {
        std::erase_if(callbacks_, [id](const auto& entry) { return entry.first == id; });
    }
    bool empty() const { return callbacks_.empty(); }
    std::size_t listenerCount() const { return callbacks_.size(); }

    void invoke(Args... args) const {
        const auto snapshot = callbacks_;
        for (const auto& entry : snapshot) {
            entry.second(args...);
        }
    }

private:
    std::vector<std::pair<int, Callback>> callbacks_;
    int nextId_ = 1;
};

} // namespace plat
