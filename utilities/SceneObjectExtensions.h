#pragma once
// Questions and edits of scene objects: whether a reference still names a live object, components
// found up the parent chain or by an interface they implement, a list search that drops dead
// entries on the way, layers set down a tree, children destroyed, and the types of an object's
// components. An interface is an abstract class; asking for one by a concrete type raises
// std::invalid_argument("Specified type is not an interface!").
#include "platform/engine/Ref.h"
#include "platform/engine/SceneObject.h"
#include "utilities/CollectionElement.h"

#include <functional>
#include <optional>
#include <span>
#include <string>
#include <type_traits>
#include <typeindex>
#include <vector>

class SceneObjectExtensions {
public:
    // Empty, or naming an object or component that has been destroyed.
    template <class T> static bool IsDestroyed(const plat::Ref<T>& reference) { return !reference; }

    // With includeSelf the object's own component first, then the nearest ancestor's.
    template <class T> static T* GetComponentInParents(const plat::SceneObject& object, bool includeSelf) {
        for (const plat::SceneObject* o = includeSelf ? &object : object.parent(); o != nullptr;
             o = o->parent()) {
            if (T* found = o->getComponent<T>()) {
                return found;
            }
        }
        return nullptr;
    }

    // The object's components that implement T, in component order.
    template <class T> static std::vector<T*> GetInterfaces(const plat::SceneObject& object) {
        requireInterface<T>();
        return object.getComponents<T>();
    }

    // The same over the object and its descendants that are active in the hierarchy, depth first.
    template <class T> static std::vector<T*> GetInterfacesInChildren(const plat::SceneObject& object) {
        std::vector<T*> found = GetInterfaces<T>(object);
        for (const auto& child : object.children()) {
            for (T* c : child->getComponentsInChildren<T>()) {
                found.push_back(c);
            }
        }
        return found;
    }

    template <class T> static T* GetInterface(const plat::SceneObject& object) {
        return first(GetInterfaces<T>(object));
    }
    template <class T> static T* GetInterfaceInChildren(const plat::SceneObject& object) {
        return first(GetInterfacesInChildren<T>(object));
    }

    // From the last element to the first: an element that satisfies matchClean is removed, and
    // the first one met that satisfies match is returned and left in place, the elements before
    // it unvisited. An element satisfying both is removed, so match never sees a dead entry.
    template <class T, class Match, class MatchClean>
    static CollectionElement::Found<std::vector<T>&> FindAndClean(std::vector<T>& list, Match match,
                                                                  MatchClean matchClean) {
        for (auto i = list.size(); i-- > 0;) {
            if (std::invoke(matchClean, std::as_const(list[i]))) {
                list.erase(list.begin() + static_cast<std::ptrdiff_t>(i));
            } else if (std::invoke(match, std::as_const(list[i]))) {
                return CollectionElement::found<std::vector<T>&>(list[i]);
            }
        }
        return {};
    }

    // The object and all its descendants, depth first.
    static void SetLayerRecursively(plat::SceneObject& object, int layer);
    // Every direct child with its descendants; they read as destroyed at once and go at frame end.
    static void DestroyAllChildren(plat::SceneObject& object);

    // The first object whose own active flag is off; empty entries are passed over.
    template <std::ranges::input_range R>
    requires ObjectHandle<std::ranges::range_value_t<R>>
    static std::ranges::range_value_t<R> findInActiveObject(const R& list) {
        for (const auto& o : list) {
            if (CollectionElement::present(o) && !o->activeSelf()) {
                return o;
            }
        }
        return {};
    }

    // The run-time types of the object's live components in order; nothing for a missing object.
    static std::optional<std::vector<std::type_index>>
    getAllComponentStringType(const plat::SceneObject* object);
    // Namespace-qualified names, such as "plat::Camera".
    static std::vector<std::string> convertStrings(std::span<const std::type_index> types);

private:
    template <class T> static void requireInterface() {
        if constexpr (!std::is_abstract_v<T>) {
            notAnInterface();
        }
    }
    [[noreturn]] static void notAnInterface();

    template <class T> static T* first(const std::vector<T*>& found) {
        return found.empty() ? nullptr : found.front();
    }
};
