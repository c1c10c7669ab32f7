#pragma once
// Weak reference to a scene object or component. Reads empty once the target is destroyed
// (from the moment of the destroy call, not only once the memory is gone), so game code's
// "is it still there" test is just `if (ref)`.
#include "platform/engine/EngineObject.h"

#include <cstddef>
#include <type_traits>

namespace plat {

template <class T> class Ref {
public:
    Ref() = default;
    Ref(std::nullptr_t) {}
    Ref(T* target) {
        if (target != nullptr) {
            id_ = asObject(target)->handleId();
        }
    }
    Ref(T& target) : Ref(&target) {}
    template <class U>
    requires std::is_convertible_v<U*, T*> Ref(const Ref<U>& other) : Ref(other.get()) {}

    T* get() const {
        EngineObject* object = EngineObject::registry().get(id_);
        if (object == nullptr || object->isDoomed()) {
            return nullptr;
        }
        if constexpr (std::is_base_of_v<EngineObject, T>) {
            return static_cast<T*>(object);
        } else {
            return dynamic_cast<T*>(object);
        }
    }

    T* operator->() const { return get(); }
    T& operator*() const { return *get(); }
    explicit operator bool() const { return get() != nullptr; }

    SlotId id() const { return id_; }
    // Clone remapping rewrites the id in place.
    SlotId& idRef() { return id_; }

    friend bool operator==(const Ref& a, const Ref& b) { return a.get() == b.get(); }

private:
    static const EngineObject* asObject(const T* target) {
        if constexpr (std::is_base_of_v<EngineObject, T>) {
            return target;
        } else {
            return dynamic_cast<const EngineObject*>(target);
        }
    }

    SlotId id_;
};

} // namespace plat
