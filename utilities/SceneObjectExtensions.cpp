/*
 * Walks a scene object's tree, children or components to set layers, destroy children and report
 * component types. The type list is built from live components as type indexes, which
 * convertStrings then turns into readable names.
 */
#include "utilities/SceneObjectExtensions.h"

#include "platform/engine/TypeName.h"
#include "platform/engine/World.h"

#include <stdexcept>

void SceneObjectExtensions::SetLayerRecursively(plat::SceneObject& object, int layer) {
    object.forEachInTree([layer](plat::SceneObject& o) { o.setLayer(layer); });
}

void SceneObjectExtensions::DestroyAllChildren(plat::SceneObject& object) {
    // A destruction hook may add children; only the ones there now go.
    std::vector<plat::SceneObject*> children;
    // Plain pointers are enough here, since destroyed children stay allocated until the frame
    // ends.
    for (const auto& child : object.children()) {
        children.push_back(child.get());
    }
    for (plat::SceneObject* child : children) {
        object.world().destroy(*child);
    }
}

std::optional<std::vector<std::type_index>>
SceneObjectExtensions::getAllComponentStringType(const plat::SceneObject* object) {
    if (object == nullptr) {
        return std::nullopt;
    }
    std::vector<std::type_index> types;
    for (const auto& component : object->components()) {
        // typeid needs a reference to the component itself; applied to the pointer it would give
        // the pointer's type.
        const plat::Component& c = *component;
        if (!c.isDoomed()) {
            types.emplace_back(typeid(c));
        }
    }
    return types;
}

std::vector<std::string> SceneObjectExtensions::convertStrings(std::span<const std::type_index> types) {
    std::vector<std::string> names;
    names.reserve(types.size());
    for (const auto& type : types) {
        names.push_back(plat::typeName(type));
    }
    return names;
}

// Reached at run time: a concrete T still compiles.
void SceneObjectExtensions::notAnInterface() {
    throw std::invalid_argument("Specified type is not an interface!");
}
