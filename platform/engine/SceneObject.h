#pragma once
// A scene object: a named node with an active flag, a transform, components and owned
// children. An object either belongs to a scene (its components live through the lifecycle)
// or is a template outside every scene (nothing runs; it is only cloned).
#include "platform/engine/Component.h"
#include "platform/engine/ComponentCast.h"
#include "platform/engine/EngineObject.h"
#include "platform/engine/Transform.h"

#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace plat {

class Scene;
class World;

// A component made from its definition (see SceneObject::addComponent).
template <class T>
concept Wired = requires {
    typename T::Wiring;
};

class SceneObject : public EngineObject {
public:
    static constexpr const char* kDefaultName = "Object";

    // A template: outside every scene, to be cloned with World::instantiate.
    static std::unique_ptr<SceneObject> makeTemplate(std::string name = kDefaultName);

    explicit SceneObject(std::string name = kDefaultName);
    ~SceneObject() override;

    const std::string& name() const { return name_; }
    void setName(std::string name) { name_ = std::move(name); }

    bool activeSelf() const { return activeSelf_; }
    bool activeInHierarchy() const;
    void setActive(bool active);

    SceneObject* parent() const { return parent_; }
    SceneObject& root();
    // Moves this object under `parent` (or to the top of its scene), keeping its world
    // position unless told otherwise. Both must be in the same scene (or both templates).
    void setParent(SceneObject* parent, bool keepWorldPosition = true);
    const std::vector<std::unique_ptr<SceneObject>>& children() const { return children_; }
    std::size_t childCount() const { return children_.size(); }
    SceneObject& child(std::size_t index) const { return *children_.at(index); }
    SceneObject& createChild(std::string name = kDefaultName);
    SceneObject* findChild(std::string_view name) const;

    Transform& transform() { return transform_; }
    const Transform& transform() const { return transform_; }

    Scene* scene() const { return scene_; }
    bool isTemplate() const { return scene_ == nullptr; }
    // The world of this object's scene. An object outside every scene (a template, or one still
    // being configured) belongs to none: asking is a programming error.
    World& world() const;
    int layer() const { return layer_; }
    void setLayer(int layer) { layer_ = layer; }

    // Moves this object's root to the persistent scene, which is never unloaded.
    void keepAcrossScenes();

    // A component whose collaborators are required declares them as its definition, `T::Wiring`:
    // a struct of references (or std::reference_wrapper), none of which can be left empty, that
    // T's constructor takes. It is added only with one,
    //     object.addComponent<GameManager>({.currentUnlockLevel = unlock, ...});
    // so its creation hook (run here at once on an active object) sees its collaborators set.
    // Tuning fields stay plain fields; those that the hooks read are set by building the object
    // with World::createObject(name, parent, configure) or World::instantiate(..., configure).
    template <Wired T> T& addComponent(const typename T::Wiring& wiring) {
        return static_cast<T&>(attach(std::make_unique<T>(wiring)));
    }
    template <class T, class... Args>
    requires(!Wired<T>) T& addComponent(Args&&... args) {
        return static_cast<T&>(attach(std::make_unique<T>(std::forward<Args>(args)...)));
    }
    Component& attach(std::unique_ptr<Component> component);

    const std::vector<std::unique_ptr<Component>>& components() const { return components_; }

    template <class T> T* getComponent() const {
        for (const auto& c : components_) {
            if (!c->isDoomed()) {
                if (T* match = ComponentCast::to<T>(*c)) {
                    return match;
                }
            }
        }
        return nullptr;
    }

    template <class T> std::vector<T*> getComponents() const {
        std::vector<T*> found;
        collect<T>(found, false, true);
        return found;
    }

    // This object first, then its children depth first.
    template <class T> T* getComponentInChildren(bool includeInactive = false) const {
        std::vector<T*> found;
        collect<T>(found, includeInactive, false, true);
        return found.empty() ? nullptr : found.front();
    }

    template <class T> std::vector<T*> getComponentsInChildren(bool includeInactive = false) const {
        std::vector<T*> found;
        collect<T>(found, includeInactive, false);
        return found;
    }

    // Depth-first, pre-order walk of this object and its descendants.
    template <class F> void forEachInTree(F&& visit) {
        visit(*this);
        for (std::size_t i = 0; i < children_.size(); ++i) {
            children_[i]->forEachInTree(visit);
        }
    }

private:
    friend class Lifecycle;
    friend class Scene;
    friend class World;

    template <class T>
    void collect(std::vector<T*>& found, bool includeInactive, bool selfOnly, bool firstOnly = false) const {
        if (isDoomed() || (!includeInactive && !selfOnly && !activeInHierarchy() && !isTemplate())) {
            return;
        }
        for (const auto& c : components_) {
            if (c->isDoomed()) {
                continue;
            }
            if (T* match = ComponentCast::to<T>(*c)) {
                found.push_back(match);
                if (firstOnly) {
                    return;
                }
            }
        }
        if (selfOnly) {
            return;
        }
        for (const auto& child : children_) {
            child->collect(found, includeInactive, false, firstOnly);
            if (firstOnly && !found.empty()) {
                return;
            }
        }
    }

    void setSceneRecursive(Scene* scene);
    std::unique_ptr<SceneObject> detachChild(SceneObject& child);

    std::string name_;
    bool activeSelf_ = true;
    int layer_ = 0;
    SceneObject* parent_ = nullptr;
    Scene* scene_ = nullptr;
    Transform transform_{*this};
    std::vector<std::unique_ptr<Component>> components_;
    std::vector<std::unique_ptr<SceneObject>> children_;
};

} // namespace plat
