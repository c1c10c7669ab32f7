#pragma once
// The triangles of a line through a list of points, with a thickness, round joins and round
// caps, in the units of its points: one strip with two vertices at each point where the line
// bends gently, and a disc at the ends and where it turns sharply. Triangles meet only at shared
// vertices (a point with a disc gets a vertex at its centre that the strip uses too), since a
// vertex lying on another triangle's edge leaves pinholes in a rasteriser's output. The drawable keeps
// it between frames: update() rebuilds only from the first point that changed, so a stroke whose
// head moves costs the triangles of its last few points, not of the whole line.
#include <glm/glm.hpp>

#include <cstddef>
#include <span>
#include <vector>

namespace plat {

class StrokeMesh {
public:
    // pixelsPerUnit sets how finely the round parts are cut. A single point is a dot of the line's
    // thickness; points closer than a thousandth of a pixel to the previous one count as one.
    void update(std::span<const glm::vec2> points, float thickness, float pixelsPerUnit);

    std::span<const glm::vec2> positions() const { return positions_; }
    std::span<const int> indices() const { return indices_; }
    bool empty() const { return indices_.empty(); }

private:
    // The vertices across the line at a point: its left and right edge, and its centre where a
    // fan meets it (-1 otherwise).
    struct Pair {
        int left = -1;
        int right = -1;
        int center = -1;
    };
    // A point the line passes through, and where its part of the mesh begins.
    struct Joint {
        glm::vec2 at;
        // Unit direction of the segment that arrives here (zero at the first point).
        glm::vec2 in{0.0f};
        std::size_t input = 0;
        std::size_t vertexMark = 0;
        std::size_t indexMark = 0;
        // The vertices the next segment starts from, once it is known.
        Pair out;
    };

    void restart(float thickness, float pixelsPerUnit);
    std::size_t firstChange(std::span<const glm::vec2> points) const;
    void truncateBefore(std::size_t input);
    void addPoint(glm::vec2 point, std::size_t input);
    // Emits the last joint's vertices now that the direction of the segment leaving it is known.
    void leave(std::size_t index, glm::vec2 out);
    void addEnd();
    int addVertex(glm::vec2 position);
    Pair addPair(glm::vec2 center, glm::vec2 side, int centerVertex = -1);
    // The segment between two pairs, stitched so that every vertex of both is used.
    void addSegment(const Pair& from, const Pair& to);
    void addTriangle(int a, int b, int c);
    // Triangles round the hub from the rim vertex `first` to `last`, turning by `sweep` radians.
    void addFan(int hub, int first, int last, float sweep);
    void addRound(const Pair& pair);
    int segmentsFor(float sweep) const;

    float half_ = 0.0f;
    float pixelsPerUnit_ = 0.0f;
    float samePoint_ = 0.0f;
    std::vector<glm::vec2> points_;
    std::vector<Joint> joints_;
    std::vector<glm::vec2> positions_;
    std::vector<int> indices_;
};

} // namespace plat
