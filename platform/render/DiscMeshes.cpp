/*
 * Builds triangle lists for unit discs and rings on first request and keeps them for later calls.
 * std::map never moves its elements, so a returned reference stays valid while other shapes are
 * added.
 */
#include "platform/render/DiscMeshes.h"

#include <glm/gtc/constants.hpp>

#include <cmath>

namespace plat {

const UnitMesh& DiscMeshes::get(int segments, float inner) {
    const std::pair key{segments, inner};
    auto it = meshes_.find(key);
    if (it == meshes_.end()) {
        it = meshes_.emplace(key, make(segments, inner)).first;
    }
    return it->second;
}

UnitMesh DiscMeshes::make(int segments, float inner) {
    UnitMesh mesh;
    auto rim = [&](float radius, int k) {
        const float angle = glm::two_pi<float>() * static_cast<float>(k) / static_cast<float>(segments);
        mesh.positions.push_back(radius * glm::vec2(std::cos(angle), std::sin(angle)));
    };
    if (inner <= 0.0f) {
        mesh.positions.emplace_back(0.0f);
        for (int k = 0; k < segments; ++k) {
            rim(1.0f, k);
            // A fan around the centre, vertex 0. The modulo closes it: with 4 segments the last
            // triangle is 0, 4, 1.
            mesh.indices.insert(mesh.indices.end(), {0, 1 + k, 1 + (k + 1) % segments});
        }
        return mesh;
    }
    for (int k = 0; k < segments; ++k) {
        rim(inner, k);
        rim(1.0f, k);
        const int in0 = 2 * k;
        const int in1 = 2 * ((k + 1) % segments);
        // Inner points have even indices and outer ones odd, two triangles to a segment. With 4
        // segments the last pair is 6, 7, 1 and 6, 1, 0.
        mesh.indices.insert(mesh.indices.end(), {in0, in0 + 1, in1 + 1, in0, in1 + 1, in1});
    }
    return mesh;
}

} // namespace plat
