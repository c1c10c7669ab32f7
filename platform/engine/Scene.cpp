/*
 * Transfers ownership of top-level objects into and out of a scene, keeping each adopted tree's
 * scene pointers in step.
 */
#include "platform/engine/Scene.h"

#include "platform/engine/SceneObject.h"

#include <algorithm>
#include <cassert>

namespace plat {

Scene::Scene(World& world, std::string name) : world_(world), name_(std::move(name)) {}

Scene::~Scene() = default;

SceneObject& Scene::adoptRoot(std::unique_ptr<SceneObject> object) {
    // Taken before the pointer is moved into the list; the object itself stays at the same
    // address.
    SceneObject& adopted = *object;
    object->parent_ = nullptr;
    object->setSceneRecursive(this);
    roots_.push_back(std::move(object));
    return adopted;
}

// The released tree still points to this scene until another adopts it.
std::unique_ptr<SceneObject> Scene::releaseRoot(SceneObject& object) {
    auto it = std::find_if(roots_.begin(), roots_.end(), [&](const auto& r) { return r.get() == &object; });
    assert(it != roots_.end() && "Scene::releaseRoot: the object is not a root of this scene");
    std::unique_ptr<SceneObject> released = std::move(*it);
    roots_.erase(it);
    return released;
}

} // namespace plat
