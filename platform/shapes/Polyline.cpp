/*
 * Flattens the points to 2D world positions in a scratch list, then hands them to the canvas with
 * the mesh kept from the last draw. Thickness is passed on unscaled.
 */
#include "platform/shapes/Polyline.h"

#include "platform/engine/Transform.h"

namespace plat {

void Polyline::setPoints(std::span<const glm::vec2> points) {
    points_.resize(points.size());
    for (std::size_t i = 0; i < points.size(); ++i) {
        points_[i] = glm::vec3(points[i], 0.0f);
    }
}

void Polyline::draw(Canvas& canvas) const {
    if (points_.empty()) {
        return;
    }
    drawn_.resize(points_.size());
    if (worldSpace) {
        for (std::size_t i = 0; i < points_.size(); ++i) {
            drawn_[i] = glm::vec2(points_[i]);
        }
    } else {
        const glm::mat4 toWorld = transform().worldMatrix();
        for (std::size_t i = 0; i < points_.size(); ++i) {
            // The 1 in w makes the translation count. z is dropped only after the transform, since
            // a tilted object turns it into x or y.
            drawn_[i] = glm::vec2(toWorld * glm::vec4(points_[i], 1.0f));
        }
    }
    canvas.drawStroke(drawn_, thickness, color, mesh_);
}

} // namespace plat
