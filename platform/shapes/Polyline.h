#pragma once
// A connected line through a list of points, drawn with a thickness in world units. Points
// are local to the object's transform unless worldSpace is set; the point list is rewritten
// in place, so replacing it every frame costs no allocation once its capacity is there. A
// single point draws as a dot of the line's thickness.
#include "platform/render/Color.h"
#include "platform/render/Renderable.h"
#include "platform/render/StrokeMesh.h"

#include <glm/glm.hpp>

#include <span>
#include <vector>

namespace plat {

class Polyline : public Clonable<Polyline, Renderable> {
public:
    float thickness = 0.1f;
    Color color = Color::white();
    // Points are world positions: the object's transform is not applied.
    bool worldSpace = false;

    void appendPoint(const glm::vec3& point) { points_.push_back(point); }
    // Replaces the whole list; every point gets z = 0.
    void setPoints(std::span<const glm::vec2> points);
    std::span<const glm::vec3> points() const { return points_; }

    void draw(Canvas& canvas) const override;

private:
    std::vector<glm::vec3> points_;
    // Scratch for the projected points, kept between draws so drawing does not allocate.
    mutable std::vector<glm::vec2> drawn_;
    // The line's triangles as last drawn: only the part after the first moved point is rebuilt.
    mutable StrokeMesh mesh_;
};

} // namespace plat
