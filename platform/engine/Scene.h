#pragma once
// A loaded scene: a name, the top-level objects it owns and the world it belongs to, which
// is how a component reaches its world (component -> scene object -> scene -> world).
#include <memory>
#include <string>
#include <vector>

namespace plat {

class SceneObject;
class World;

class Scene {
public:
    Scene(World& world, std::string name);
    ~Scene();

    const std::string& name() const { return name_; }
    World& world() const { return world_; }
    const std::vector<std::unique_ptr<SceneObject>>& roots() const { return roots_; }

    SceneObject& adoptRoot(std::unique_ptr<SceneObject> object);
    std::unique_ptr<SceneObject> releaseRoot(SceneObject& object);

private:
    World& world_;
    std::string name_;
    std::vector<std::unique_ptr<SceneObject>> roots_;
};

} // namespace plat
