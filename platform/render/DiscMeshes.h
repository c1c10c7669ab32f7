#pragma once
// Unit discs and rings, cut once per (segments, inner radius) and shared by every disc drawn:
// the target points and guide dots of a level are the same few shapes at different places.
#include <glm/glm.hpp>

#include <map>
#include <span>
#include <utility>
#include <vector>

namespace plat {

struct UnitMesh {
    // Outer radius 1, centred on the origin.
    std::vector<glm::vec2> positions;
    std::vector<int> indices;
};

class DiscMeshes {
public:
    // A whole disc (inner 0) or ring (inner radius as a fraction of the outer one, below 1).
    const UnitMesh& get(int segments, float inner);

private:
    static UnitMesh make(int segments, float inner);

    std::map<std::pair<int, float>, UnitMesh> meshes_;
};

} // namespace plat
