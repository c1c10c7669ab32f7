#include "platform/engine/Lifecycle.h"

#include "platform/engine/Component.h"
#include "platform/engine/SceneObject.h"
#include "platform/engine/World.h"

namespace plat {

void Lifecycle::wake(Component& component) {
    World& world = World::current();
    if (component.isDoomed()) {
        return;
    }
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
    // Index loops: hooks may add components or children while we walk.
    for (std::size_t i = 0; i < object.components_.size(); ++i) {
        wake(*object.components_[i]);
        if (!object.activeInHierarchy()) {
            return;
        }
    }
    for (std::size_t i = 0; i < object.children_.size(); ++i) {
        activateTree(*object.children_[i]);
    }
}

void Lifecycle::deactivate(Component& component) {
    if (!component.active_) {
        return;
    }
    component.active_ = false;
    component.stopAllRoutines();
    component.onDeactivated();
}

void Lifecycle::deactivateTree(SceneObject& object) {
    for (std::size_t i = 0; i < object.components_.size(); ++i) {
        deactivate(*object.components_[i]);
    }
    for (std::size_t i = 0; i < object.children_.size(); ++i) {
        deactivateTree(*object.children_[i]);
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
    for (std::size_t i = 0; i < object.children_.size(); ++i) {
        runDestroyHooks(*object.children_[i]);
    }
}

void Lifecycle::destroyObject(SceneObject& object) {
    if (object.isDoomed()) {
        return;
    }
    if (!object.isTemplate()) {
        deactivateTree(object);
    }
    runDestroyHooks(object);
    if (!object.isTemplate()) {
        World::current().doomedObjects_.push_back(&object);
    }
}

void Lifecycle::destroyComponent(Component& component) {
    if (component.isDoomed()) {
        return;
    }
    deactivate(component);
    component.markDoomed();
    if (component.created_) {
        component.onDestroyed();
    }
    World::current().doomedComponents_.push_back(&component);
}

} // namespace plat
