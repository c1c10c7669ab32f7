#pragma once
// A loaded scene: a name and the top-level objects it owns.
#include <memory>
#include <string>
#include <vector>

namespace plat {

class SceneObject;

class Scene {
public:
    explicit Scene(std::string name);
    ~Scene();

    const std::string& name() const { return name_; }
    const std::vector<std::unique_ptr<SceneObject>>& roots() const { return roots_; }

    SceneObject& adoptRoot(std::unique_ptr<SceneObject> object);
    std::unique_ptr<SceneObject> releaseRoot(SceneObject& object);

private:
    std::string name_;
    std::vector<std::unique_ptr<SceneObject>> roots_;
};

} // namespace plat
