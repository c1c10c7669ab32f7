#pragma once
// A bool that one thread publishes and others read, held behind a shared pointer so that work
// running on another thread can keep it alive after its owner has gone. A copy is a new flag that
// starts with the same value, so a cloned component never shares its original's flag.
#include <atomic>
#include <memory>

namespace Vyn {

class SharedFlag {
public:
    SharedFlag() = default;
    SharedFlag(const SharedFlag& other) : flag_(std::make_shared<std::atomic<bool>>(other.load())) {}
    SharedFlag& operator=(const SharedFlag& other) {
        if (this != &other) {
            store(other.load());
        }
        return *this;
    }

    bool load() const { return flag_->load(std::memory_order_acquire); }
    void store(bool value) const { flag_->store(value, std::memory_order_release); }
    std::shared_ptr<std::atomic<bool>> shared() const { return flag_; }

private:
    std::shared_ptr<std::atomic<bool>> flag_ = std::make_shared<std::atomic<bool>>(false);
};

} // namespace Vyn
