#include "platform/engine/Lifecycle.h"

#include "platform/engine/Component.h"
#include "platform/engine/SceneObject.h"
#include "platform/engine/World.h"

#include <vector>

namespace plat {

namespace {

// Hooks may re-parent children while a subtree is walked (an object moving itself elsewhere
// on activation, say), so walks go over the children as they were when the walk reached them.
std::vector<SceneObject*> childrenOf(const SceneObject& object) {
    std::vector<SceneObject*> children;
    children.reserve(object.children().size());
    for (const auto& child : object.children()) {
        children.push_back(child.get());
    }
    return children;
}

} // namespace

void Lifecycle::wake(Component& component) {
    if (component.isDoomed()) {
        return;
    }
    World& world = component.world();
    if (!component.created_) {
        component.created_ = true;
        world.live_.push_back(&component);
        component.onCreated();
        // Creation may have deactivated or destroyed the object.
        if (component.isDoomed() || !component.object().activeInHierarchy()) {
            return;
        }
    }
    if (component.active_) {
        return;
    }
    component.active_ = true;
    if (!component.firstFrameDone_ && !component.firstFrameQueued_) {
        component.firstFrameQueued_ = true;
        world.firstFrameQueue_.push_back(&component);
    }
    component.onActivated();
}

void Lifecycle::activateTree(SceneObject& object) {
    if (object.isDoomed() || !object.activeInHierarchy()) {
        return;
    }
    // Index loop: hooks may add components while we walk.
    for (std::size_t i = 0; i < object.components_.size(); ++i) {
        wake(*object.components_[i]);
        if (!object.activeInHierarchy()) {
            return;
        }
    }
    // A child moved away meanwhile is still woken if it is active where it now is.
    for (SceneObject* child : childrenOf(object)) {
        activateTree(*child);
    }
}

void Lifecycle::deactivate(Component& component) {
    // A creation hook may start routines before the component counts as active, and then
    // deactivate or destroy its own object: those routines must stop here too.
    component.stopAllRoutines();
    if (!component.active_) {
        return;
    }
    component.active_ = false;
    component.onDeactivated();
}

void Lifecycle::deactivateTree(SceneObject& object) {
    for (std::size_t i = 0; i < object.components_.size(); ++i) {
        deactivate(*object.components_[i]);
    }
    for (SceneObject* child : childrenOf(object)) {
        if (child->parent_ == &object) {
            deactivateTree(*child);
        }
    }
}

void Lifecycle::runDestroyHooks(SceneObject& object) {
    object.markDoomed();
    for (std::size_t i = 0; i < object.components_.size(); ++i) {
        Component& component = *object.components_[i];
        if (component.isDoomed()) {
            continue;
        }
        component.markDoomed();
        if (component.created_) {
            component.onDestroyed();
        }
    }
    // A child moved away meanwhile is no longer part of what is destroyed.
    for (SceneObject* child : childrenOf(object)) {
        if (child->parent_ == &object) {
            runDestroyHooks(*child);
        }
    }
}

void Lifecycle::destroyObject(World& world, SceneObject& object) {
    if (object.isDoomed()) {
        return;
    }
    if (!object.isTemplate()) {
        deactivateTree(object);
    }
    runDestroyHooks(object);
    if (!object.isTemplate()) {
        world.doomedObjects_.push_back(&object);
    }
}

void Lifecycle::destroyComponent(World& world, Component& component) {
    if (component.isDoomed()) {
        return;
    }
    deactivate(component);
    component.markDoomed();
    if (component.created_) {
        component.onDestroyed();
    }
    world.doomedComponents_.push_back(&component);
}

} // namespace plat
