/*
 * Maintains the object tree: who owns whom, which scene an object is in, and whether it is active.
 * Parents own their children, and scenes own the objects without a parent, so moving an object
 * means passing its unique_ptr from one owner to the other. Operations that can change activity
 * compare activeInHierarchy() before and after, and call Lifecycle only when the result differs.
 */
#include "platform/engine/SceneObject.h"

#include "platform/engine/Fatal.h"
#include "platform/engine/Lifecycle.h"
#include "platform/engine/Scene.h"
#include "platform/engine/World.h"

#include <algorithm>
#include <cassert>

namespace plat {

// A template has no scene, so activeInHierarchy() is false for it and attach() does not wake its
// components.
std::unique_ptr<SceneObject> SceneObject::makeTemplate(std::string name) {
    return std::make_unique<SceneObject>(std::move(name));
}

SceneObject::SceneObject(std::string name) : name_(std::move(name)) {}

SceneObject::~SceneObject() {
    // Children first, then components, so nothing outlives what it may point up to.
    children_.clear();
    components_.clear();
}

bool SceneObject::activeInHierarchy() const {
    if (scene_ == nullptr) {
        return false;
    }
    // Below a destroyed object nothing comes to life again (its children die with it).
    for (const SceneObject* o = this; o != nullptr; o = o->parent_) {
        if (!o->activeSelf_ || o->isDoomed()) {
            return false;
        }
    }
    return true;
}

void SceneObject::setActive(bool active) {
    if (activeSelf_ == active || isDoomed()) {
        return;
    }
    // Under an inactive parent, both results are false: the object's own flag changes, but no
    // lifecycle call follows.
    const bool was = activeInHierarchy();
    activeSelf_ = active;
    const bool now = activeInHierarchy();
    if (was == now) {
        return;
    }
    if (now) {
        Lifecycle::activateTree(*this);
    } else {
        Lifecycle::deactivateTree(*this);
    }
}

SceneObject& SceneObject::root() {
    SceneObject* o = this;
    while (o->parent_ != nullptr) {
        o = o->parent_;
    }
    return *o;
}

// Only the parent link is cleared. The scene pointer stays, and the caller must keep the returned
// pointer or the object is destroyed.
std::unique_ptr<SceneObject> SceneObject::detachChild(SceneObject& child) {
    auto it =
        std::find_if(children_.begin(), children_.end(), [&](const auto& c) { return c.get() == &child; });
    assert(it != children_.end() && "SceneObject::detachChild: not a child of this object");
    std::unique_ptr<SceneObject> released = std::move(*it);
    children_.erase(it);
    released->parent_ = nullptr;
    return released;
}

void SceneObject::setParent(SceneObject* parent, bool keepWorldPosition) {
    if (parent == parent_) {
        return;
    }
    assert((parent == nullptr || parent->scene_ == scene_) &&
           "SceneObject::setParent: objects are in different scenes");
    for (SceneObject* p = parent; p != nullptr; p = p->parent_) {
        assert(p != this && "SceneObject::setParent: an object cannot become its own descendant");
    }
    // World position, rotation and activity depend on the ancestors, so they are read before the
    // object leaves its old parent.
    const glm::vec3 worldPosition = transform_.position();
    const glm::quat worldRotation = transform_.rotation();
    const bool was = activeInHierarchy();

    // Owns this object between the two lists; without it the object would be destroyed halfway
    // through the move.
    std::unique_ptr<SceneObject> self;
    if (parent_ != nullptr) {
        self = parent_->detachChild(*this);
    } else {
        assert(scene_ != nullptr && "SceneObject::setParent: a top-level template cannot be re-parented");
        self = scene_->releaseRoot(*this);
    }
    if (parent != nullptr) {
        self->parent_ = parent;
        parent->children_.push_back(std::move(self));
    } else {
        scene_->adoptRoot(std::move(self));
    }
    // Must come before the world values are restored, so they are worked out against the new
    // parent.
    transform_.invalidate();
    if (keepWorldPosition) {
        transform_.setPosition(worldPosition);
        transform_.setRotation(worldRotation);
    }
    const bool now = activeInHierarchy();
    if (was != now) {
        now ? Lifecycle::activateTree(*this) : Lifecycle::deactivateTree(*this);
    }
}

// No lifecycle call is needed, since the new child has no components yet; attach() wakes them as
// they are added.
SceneObject& SceneObject::createChild(std::string name) {
    auto child = std::make_unique<SceneObject>(std::move(name));
    child->parent_ = this;
    child->setSceneRecursive(scene_);
    children_.push_back(std::move(child));
    return *children_.back();
}

// Searches direct children only and returns the first match, passing over destroyed ones that are
// still in the list.
SceneObject* SceneObject::findChild(std::string_view name) const {
    for (const auto& c : children_) {
        if (!c->isDoomed() && c->name_ == name) {
            return c.get();
        }
    }
    return nullptr;
}

World& SceneObject::world() const {
    if (scene_ == nullptr) {
        fatal("the object \"" + name_ +
              "\" is outside every scene (a template, or still being configured) "
              "and belongs to no world yet");
    }
    return scene_->world();
}

// Moves the whole tree this object belongs to, not just the object, because a scene owns only
// top-level objects.
void SceneObject::keepAcrossScenes() {
    SceneObject& top = root();
    if (top.scene_ == nullptr || top.isDoomed()) {
        return;
    }
    Scene& persistent = top.scene_->world().persistentScene();
    if (top.scene_ == &persistent) {
        return;
    }
    persistent.adoptRoot(top.scene_->releaseRoot(top));
}

Component& SceneObject::attach(std::unique_ptr<Component> component) {
    assert(component && component->object_ == nullptr &&
           "SceneObject::attach: component is empty or attached");
    component->object_ = this;
    components_.push_back(std::move(component));
    // Taken before wake(), which may attach further components and so change what back() refers
    // to.
    Component& attached = *components_.back();
    if (activeInHierarchy()) {
        Lifecycle::wake(attached);
    }
    return attached;
}

// The whole subtree must agree on its scene, since world() and activeInHierarchy() read each
// object's own pointer.
void SceneObject::setSceneRecursive(Scene* scene) {
    scene_ = scene;
    for (auto& c : children_) {
        c->setSceneRecursive(scene);
    }
}

} // namespace plat
