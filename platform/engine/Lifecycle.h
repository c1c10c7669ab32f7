#pragma once
// The lifecycle rules in one place: bringing components to life, activating and deactivating
// subtrees, and destroying (hooks and marking at once, memory freed at the end of the frame).
// Configuring comes before waking: a component is made from its wiring, and a tree is built or
// cloned outside every scene and configured there, so no hook ever sees a collaborator unset.
namespace plat {

class Component;
class SceneObject;
class World;

class Lifecycle {
public:
    // Creation (first time) and activation of one component whose object is active.
    static void wake(Component& component);
    static void activateTree(SceneObject& object);
    static void deactivateTree(SceneObject& object);
    // The world that frees the memory at the end of the frame: a template's parts have none
    // of their own.
    static void destroyObject(World& world, SceneObject& object);
    static void destroyComponent(World& world, Component& component);

private:
    static void deactivate(Component& component);
    static void runDestroyHooks(SceneObject& object);
};

} // namespace plat
