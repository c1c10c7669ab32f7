#pragma once
// A component: behaviour attached to a scene object and driven by the lifecycle hooks.
// Hook order: creation (once, when first brought to life: at once on an active object, at
// its first activation otherwise), activation, first frame (once, before its first per-frame
// step), per-frame step, late step, deactivation, destruction; app pause/resume while active.
#include "platform/engine/EngineObject.h"
#include "platform/engine/Ref.h"
#include "platform/engine/RoutineScheduler.h"

#include <cstddef>
#include <memory>
#include <string>
#include <typeindex>
#include <typeinfo>
#include <vector>

namespace plat {

class SceneObject;
class Transform;
class World;
class RefVisitor;

class Component : public EngineObject {
public:
    Component() = default;
    // A copy is a fresh, unattached component with the same settings.
    Component(const Component& other);
    ~Component() override = default;

    SceneObject& object() const;
    Transform& transform() const;
    World& world() const;

    bool isCreated() const { return created_; }
    // Created, on an object that is active in its hierarchy, and not destroyed.
    bool isActive() const { return active_ && !isDoomed(); }

    // The routine runs on this component's scheduler and stops when the component's
    // object is deactivated or destroyed. Only a component on an active object, from its
    // creation hook on, runs routines; elsewhere the routine is dropped.
    RoutineHandle startRoutine(Routine routine);
    void stopRoutine(RoutineHandle handle);
    void stopAllRoutines();

    // A small number for this component's own type, the same for every component of that type
    // (see ComponentCast).
    std::size_t kind() const {
        if (kind_ == kNoKind) [[unlikely]] {
            kind_ = kindOf(typeid(*this));
        }
        return kind_;
    }

    virtual std::unique_ptr<Component> clone() const = 0;
    // Lists every Ref field, so cloning a template can point them into the clone.
    virtual void visitRefs(RefVisitor&) {}

protected:
    virtual void onCreated() {}
    virtual void onActivated() {}
    virtual void onFirstFrame() {}
    virtual void onStep() {}
    virtual void onLateStep() {}
    virtual void onDeactivated() {}
    virtual void onDestroyed() {}
    virtual void onAppPause(bool /*paused*/) {}

private:
    friend class Lifecycle;
    friend class SceneObject;
    friend class World;
    friend class RoutineScheduler;

    static constexpr std::size_t kNoKind = static_cast<std::size_t>(-1);
    static std::size_t kindOf(std::type_index type);

    SceneObject* object_ = nullptr;
    mutable std::size_t kind_ = kNoKind;
    bool created_ = false;
    bool active_ = false;
    bool firstFrameDone_ = false;
    bool firstFrameQueued_ = false;
    std::vector<SlotId> routines_;
};

// Gives a component its clone() through its copy constructor.
template <class Derived, class Base = Component> class Clonable : public Base {
public:
    using Base::Base;
    std::unique_ptr<Component> clone() const override {
        return std::make_unique<Derived>(static_cast<const Derived&>(*this));
    }
};

// Walks a component's Ref fields (see Component::visitRefs).
class RefVisitor {
public:
    virtual ~RefVisitor() = default;
    virtual void visit(SlotId& id) = 0;

    template <class T> void operator()(Ref<T>& ref) { visit(ref.idRef()); }
    template <class T> void operator()(std::vector<Ref<T>>& refs) {
        for (auto& ref : refs) {
            visit(ref.idRef());
        }
    }
};

} // namespace plat
