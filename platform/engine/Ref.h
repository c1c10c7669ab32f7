#pragma once
// Weak reference to a scene object or component. Reads empty once the target is destroyed
// (from the moment of the destroy call, not only once the memory is gone), so game code's
// "is it still there" test is just `if (ref)`.
//
// Comparing: two Refs are equal when they were made from the same object (the same slot and
// generation), live or not, so a destroyed object's Ref still finds its own entry in a list
// and two Refs to different destroyed objects differ. Against a pointer (and `nullptr`) a Ref
// compares its live target: `ref == nullptr` reads "it is gone".
#include "platform/engine/EngineObject.h"
#include "platform/engine/Fatal.h"
#include "platform/engine/TypeName.h"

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

    // An empty or stale Ref stops the run with its target type named, not a null dereference.
    T* operator->() const { return live(); }
    T& operator*() const { return *live(); }
    explicit operator bool() const { return get() != nullptr; }

    SlotId id() const { return id_; }
    // Clone remapping rewrites the id in place.
    SlotId& idRef() { return id_; }

    friend bool operator==(const Ref& a, const Ref& b) { return a.id_ == b.id_; }
    friend bool operator==(const Ref& a, const T* b) { return a.get() == b; }
    friend bool operator==(const Ref& a, std::nullptr_t) { return a.get() == nullptr; }

private:
    T* live() const {
        T* target = get();
        if (target == nullptr) [[unlikely]] {
            fatal("plat::Ref<" + typeName<T>() +
                  ">: dereferenced while empty (never set, or its target is destroyed)");
        }
        return target;
    }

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
