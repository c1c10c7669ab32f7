#include "platform/render/StrokeMesh.h"

#include "platform/render/DiscMeshes.h"

#include <glm/gtc/constants.hpp>

#include <algorithm>
#include <cmath>

namespace plat {
namespace {

constexpr float kTurn = glm::two_pi<float>();
// Below this many pixels two points count as one (a stroke's tail collapses onto its head).
constexpr float kSamePointPixels = 1e-3f;
// Up to this turn a bend shares one pair of mitred vertices: the corner then sticks out of the
// round join by under 2 % of the half-thickness, a sixth of a pixel on a 20-pixel line.
constexpr float kMitreTurn = 0.35f;

glm::vec2 leftOf(glm::vec2 direction) {
    return {-direction.y, direction.x};
}

glm::vec2 rotated(glm::vec2 v, float radians) {
    const float c = std::cos(radians);
    const float s = std::sin(radians);
    return {v.x * c - v.y * s, v.x * s + v.y * c};
}

} // namespace

void StrokeMesh::update(std::span<const glm::vec2> points, float thickness, float pixelsPerUnit,
                        float feather) {
    feather = std::max(feather, 0.0f);
    if (thickness != thickness_ || pixelsPerUnit != pixelsPerUnit_ || feather != feather_) {
        restart(thickness, pixelsPerUnit, feather);
    }
    const std::size_t from = firstChange(points);
    if (from == points.size() && from == points_.size()) {
        return;
    }
    truncateBefore(from);
    points_.assign(points.begin(), points.end());
    if (half_ <= 0.0f) {
        return;
    }
    const std::size_t next = joints_.empty() ? 0 : joints_.back().input + 1;
    for (std::size_t i = next; i < points.size(); ++i) {
        addPoint(points[i], i);
    }
    addEnd();
}

// The rim straddles the edge, so the line looks as thick as asked; a line thinner than its rim
// keeps a strip of a quarter of its width.
void StrokeMesh::restart(float thickness, float pixelsPerUnit, float feather) {
    thickness_ = thickness;
    feather_ = feather;
    half_ = std::max(0.0f, feather > 0.0f ? std::max((thickness - feather) * 0.5f, thickness * 0.25f)
                                          : thickness * 0.5f);
    rimHalf_ = feather > 0.0f ? thickness * 0.5f + feather * 0.5f : half_;
    pixelsPerUnit_ = pixelsPerUnit;
    samePoint_ = pixelsPerUnit > 0.0f ? kSamePointPixels / pixelsPerUnit : 0.0f;
    points_.clear();
    joints_.clear();
    positions_.clear();
    opacities_.clear();
    normals_.clear();
    indices_.clear();
    rimIndices_.clear();
}

std::size_t StrokeMesh::firstChange(std::span<const glm::vec2> points) const {
    const std::size_t common = std::min(points.size(), points_.size());
    const auto diverge =
        std::mismatch(points.begin(), points.begin() + static_cast<std::ptrdiff_t>(common), points_.begin());
    return static_cast<std::size_t>(diverge.first - points.begin());
}

// Keeps the joints before the first changed point; the last of them is left open again, since
// the segment leaving it may now point elsewhere.
void StrokeMesh::truncateBefore(std::size_t input) {
    while (!joints_.empty() && joints_.back().input >= input) {
        joints_.pop_back();
    }
    const Joint kept = joints_.empty() ? Joint{} : joints_.back();
    positions_.resize(kept.vertexMark);
    opacities_.resize(kept.vertexMark);
    normals_.resize(kept.vertexMark);
    indices_.resize(kept.indexMark);
    rimIndices_.resize(kept.rimIndexMark);
    if (!joints_.empty()) {
        joints_.back().out = {};
    }
}

void StrokeMesh::addPoint(glm::vec2 point, std::size_t input) {
    glm::vec2 in(0.0f);
    if (!joints_.empty()) {
        const glm::vec2 along = point - joints_.back().at;
        const float length = glm::length(along);
        if (length <= samePoint_) {
            return;
        }
        in = along / length;
        leave(joints_.size() - 1, in);
    }
    joints_.push_back({point, in, input, positions_.size(), indices_.size(), rimIndices_.size(), {}});
}

void StrokeMesh::leave(std::size_t index, glm::vec2 out) {
    Joint& joint = joints_[index];
    const glm::vec2 outSide = leftOf(out) * half_;
    if (index == 0) {
        joint.out = addPair(joint.at, outSide, addVertex(joint.at));
        addArc(joint.out.center, joint.out.left, joint.out.rimLeft, joint.out.right, joint.out.rimRight,
               kTurn * 0.5f);
        return;
    }
    const Pair arriving = joints_[index - 1].out;
    const float turn = std::atan2(joint.in.x * out.y - joint.in.y * out.x, glm::dot(joint.in, out));
    if (std::abs(turn) <= kMitreTurn) {
        const glm::vec2 mitre = leftOf(glm::normalize(joint.in + out));
        joint.out = addPair(joint.at, mitre * (half_ / std::max(0.5f, glm::dot(mitre, leftOf(out)))));
        addSegment(arriving, joint.out);
        return;
    }
    const Pair in = addPair(joint.at, leftOf(joint.in) * half_, addVertex(joint.at));
    addSegment(arriving, in);
    joint.out = addPair(joint.at, outSide, in.center);
    // The round goes round the outer side of the turn only: the inner side is inside the line.
    if (turn > 0.0f) {
        addArc(in.center, in.right, in.rimRight, joint.out.right, joint.out.rimRight, turn);
    } else {
        addArc(in.center, in.left, in.rimLeft, joint.out.left, joint.out.rimLeft, turn);
    }
}

// The segment into the last point and the end cap, or a dot for a line of one point.
void StrokeMesh::addEnd() {
    if (joints_.empty()) {
        return;
    }
    const Joint& last = joints_.back();
    if (joints_.size() == 1) {
        const Pair dot = addPair(last.at, glm::vec2(half_, 0.0f), addVertex(last.at));
        addArc(dot.center, dot.left, dot.rimLeft, dot.left, dot.rimLeft, kTurn);
        return;
    }
    const Pair end = addPair(last.at, leftOf(last.in) * half_, addVertex(last.at));
    addSegment(joints_[joints_.size() - 2].out, end);
    addArc(end.center, end.right, end.rimRight, end.left, end.rimLeft, kTurn * 0.5f);
}

int StrokeMesh::addVertex(glm::vec2 position, float opacity, glm::vec2 normal) {
    positions_.push_back(position);
    opacities_.push_back(opacity);
    normals_.push_back(normal);
    return static_cast<int>(positions_.size()) - 1;
}

StrokeMesh::Pair StrokeMesh::addPair(glm::vec2 center, glm::vec2 side, int centerVertex) {
    if (rimHalf_ <= half_) {
        const int left = addVertex(center + side);
        return {left, addVertex(center - side), centerVertex};
    }
    const glm::vec2 normal = glm::normalize(side);
    const int left = addVertex(center + side, 1.0f, normal);
    const int right = addVertex(center - side, 1.0f, -normal);
    const glm::vec2 rimSide = side * (rimHalf_ / half_);
    const int rimLeft = addVertex(center + rimSide, 0.0f, normal);
    return {left, right, centerVertex, rimLeft, addVertex(center - rimSide, 0.0f, -normal)};
}

void StrokeMesh::addSegment(const Pair& from, const Pair& to) {
    if (from.center < 0 && to.center < 0) {
        addTriangle(from.left, from.right, to.right);
        addTriangle(from.left, to.right, to.left);
    } else if (from.center < 0) {
        addTriangle(from.left, from.right, to.center);
        addTriangle(from.right, to.right, to.center);
        addTriangle(from.left, to.center, to.left);
    } else if (to.center < 0) {
        addTriangle(from.left, from.center, to.left);
        addTriangle(from.center, from.right, to.right);
        addTriangle(from.center, to.right, to.left);
    } else {
        addTriangle(from.left, from.center, to.center);
        addTriangle(from.left, to.center, to.left);
        addTriangle(from.center, from.right, to.right);
        addTriangle(from.center, to.right, to.center);
    }
    if (from.rimLeft >= 0) {
        addRimQuad(from.left, from.rimLeft, to.left, to.rimLeft);
        addRimQuad(from.right, from.rimRight, to.right, to.rimRight);
    }
}

void StrokeMesh::addRimQuad(int edgeFrom, int rimFrom, int edgeTo, int rimTo) {
    rimIndices_.insert(rimIndices_.end(), {edgeFrom, rimFrom, rimTo, edgeFrom, rimTo, edgeTo});
}

// A fan round the hub that shares the vertices of the edges it starts and ends on, so it meets
// the strip without overlapping it (a translucent line is then blended once) and without a seam.
void StrokeMesh::addArc(int hub, int edgeFrom, int rimFrom, int edgeTo, int rimTo, float sweep) {
    const glm::vec2 center = positions_[static_cast<std::size_t>(hub)];
    const glm::vec2 normal = glm::normalize(positions_[static_cast<std::size_t>(edgeFrom)] - center);
    const bool rim = rimFrom >= 0;
    const int segments = segmentsFor(rimHalf_ * pixelsPerUnit_, sweep);
    for (int k = 1; k <= segments; ++k) {
        const bool last = k == segments;
        const glm::vec2 outwards =
            rotated(normal, sweep * static_cast<float>(k) / static_cast<float>(segments));
        const int nextEdge =
            last ? edgeTo : addVertex(center + outwards * half_, 1.0f, rim ? outwards : glm::vec2(0.0f));
        addTriangle(hub, edgeFrom, nextEdge);
        if (rim) {
            const int nextRim = last ? rimTo : addVertex(center + outwards * rimHalf_, 0.0f, outwards);
            addRimQuad(edgeFrom, rimFrom, nextEdge, nextRim);
            rimFrom = nextRim;
        }
        edgeFrom = nextEdge;
    }
}

void StrokeMesh::addTriangle(int a, int b, int c) {
    indices_.insert(indices_.end(), {a, b, c});
}

} // namespace plat
