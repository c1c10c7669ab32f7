#pragma once
// The triangles of a line through a list of points, with a thickness, round joins and round
// caps, in the units of its points: one strip with two vertices at each point where the line
// bends gently, and a fan round the ends and the outer side of sharp turns, so that the line is
// one shape whose parts do not overlap (a translucent line is blended once but where it crosses
// itself or folds into a sharp turn's inner side). With a feather, the strip is that much
// narrower and a rim of that width runs once along its outline, its outer vertices clear.
// Triangles meet only at shared vertices (a point with a fan gets a vertex at its centre that
// the strip uses too), since a vertex lying on another triangle's edge leaves pinholes in a
// rasteriser's output. The drawable keeps it between frames: update() rebuilds only from the
// first point that changed, so a stroke whose head moves costs the triangles of its last few
// points, not of the whole line.
#include <glm/glm.hpp>

#include <cstddef>
#include <span>
#include <vector>

namespace plat {

class StrokeMesh {
public:
    // pixelsPerUnit (window pixels a unit) sets how finely the round parts are cut. A single point is a dot
    // of the line's thickness; points closer than a thousandth of a pixel to the previous one count as one.
    // `feather` is the width of the rim, centred on the line's edge.
    void update(std::span<const glm::vec2> points, float thickness, float pixelsPerUnit,
                float feather = 0.0f);

    std::span<const glm::vec2> positions() const { return positions_; }
    // 1 for the vertices of the strip, 0 for the outer edge of the rim.
    std::span<const float> opacities() const { return opacities_; }
    // The outward unit normal of the outline at each vertex of the strip's edge and the rim; zero
    // inside the strip.
    std::span<const glm::vec2> normals() const { return normals_; }
    // The strip's triangles, then the rim's (none without a feather).
    std::span<const int> indices() const { return indices_; }
    std::span<const int> rimIndices() const { return rimIndices_; }
    bool empty() const { return indices_.empty(); }

private:
    // The vertices across the line at a point: its left and right edge, and its centre where a
    // fan meets it (-1 otherwise); beyond each edge, the rim's outer vertex (-1 without a rim).
    struct Pair {
        int left = -1;
        int right = -1;
        int center = -1;
        int rimLeft = -1;
        int rimRight = -1;
    };
    // A point the line passes through, and where its part of the mesh begins.
    struct Joint {
        glm::vec2 at;
        // Unit direction of the segment that arrives here (zero at the first point).
        glm::vec2 in{0.0f};
        std::size_t input = 0;
        std::size_t vertexMark = 0;
        std::size_t indexMark = 0;
        std::size_t rimIndexMark = 0;
        // The vertices the next segment starts from, once it is known.
        Pair out;
    };

    void restart(float thickness, float pixelsPerUnit, float feather);
    std::size_t firstChange(std::span<const glm::vec2> points) const;
    void truncateBefore(std::size_t input);
    void addPoint(glm::vec2 point, std::size_t input);
    // Emits the last joint's vertices now that the direction of the segment leaving it is known.
    void leave(std::size_t index, glm::vec2 out);
    void addEnd();
    int addVertex(glm::vec2 position, float opacity = 1.0f, glm::vec2 normal = glm::vec2(0.0f));
    Pair addPair(glm::vec2 center, glm::vec2 side, int centerVertex = -1);
    // The segment between two pairs, stitched so that every vertex of both is used.
    void addSegment(const Pair& from, const Pair& to);
    void addTriangle(int a, int b, int c);
    // The round of a cap or the outer side of a join about the hub, from one edge vertex (and its
    // rim vertex) to another, turning by `sweep` radians.
    void addArc(int hub, int edgeFrom, int rimFrom, int edgeTo, int rimTo, float sweep);
    void addRimQuad(int edgeFrom, int rimFrom, int edgeTo, int rimTo);

    float thickness_ = -1.0f;
    float feather_ = 0.0f;
    // Half the strip's width, and the distance of the rim's outer edge from the line.
    float half_ = 0.0f;
    float rimHalf_ = 0.0f;
    float pixelsPerUnit_ = 0.0f;
    float samePoint_ = 0.0f;
    std::vector<glm::vec2> points_;
    std::vector<Joint> joints_;
    std::vector<glm::vec2> positions_;
    std::vector<float> opacities_;
    std::vector<glm::vec2> normals_;
    std::vector<int> indices_;
    std::vector<int> rimIndices_;
};

} // namespace plat
