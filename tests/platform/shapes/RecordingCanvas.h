/*
 * Captures drawing calls so that a test can inspect them afterwards. Each call appends its kind to
 * one shared list, and the four shape calls also store their arguments in a vector for that kind.
 * Sprites and text leave only their kind behind, so their arguments cannot be checked. Nothing is
 * cleared between draws, so a second draw on the same canvas adds its shapes after the first ones.
 */
#pragma once
// A Canvas that records what is drawn on it, for tests of drawing components.
#include "platform/render/Canvas.h"

#include <glm/glm.hpp>

#include <string>
#include <vector>

namespace kyrtest {

struct DrawnPolyline {
    std::vector<glm::vec2> points;
    float thickness;
    plat::Color color;
};

struct DrawnDisc {
    glm::vec2 center;
    float radius;
    float startRadians;
    float endRadians;
    plat::Color color;
    float thickness;
};

struct DrawnRect {
    glm::vec2 center;
    glm::vec2 size;
    float angleDegrees;
    plat::Color color;
};

struct DrawnPolygon {
    std::vector<glm::vec2> corners;
    plat::Color color;
};

class RecordingCanvas : public plat::Canvas {
public:
    // An index here counts calls of one kind only: the first disc is discs[0] even if a rect was
    // drawn before it.
    std::vector<DrawnPolyline> polylines;
    std::vector<DrawnDisc> discs;
    std::vector<DrawnRect> rects;
    std::vector<DrawnPolygon> polygons;
    // The kind of every call in order: "polyline", "disc", "rect", "polygon", "sprite", "text".
    std::vector<std::string> order;

    void drawPolyline(std::span<const glm::vec2> points, float thickness, plat::Color color) override {
        // The span only views the caller's points, so they are copied to stay readable after the
        // call returns.
        polylines.push_back({{points.begin(), points.end()}, thickness, color});
        order.push_back("polyline");
    }
    void drawDisc(glm::vec2 center, float radius, float startRadians, float endRadians, plat::Color color,
                  float thickness) override {
        discs.push_back({center, radius, startRadians, endRadians, color, thickness});
        order.push_back("disc");
    }
    void drawRect(glm::vec2 center, glm::vec2 size, float angleDegrees, plat::Color color) override {
        rects.push_back({center, size, angleDegrees, color});
        order.push_back("rect");
    }
    void drawPolygon(std::span<const glm::vec2> corners, plat::Color color) override {
        polygons.push_back({{corners.begin(), corners.end()}, color});
        order.push_back("polygon");
    }
    void drawSprite(const plat::Sprite&, glm::vec2, glm::vec2, float, plat::Color) override {
        order.push_back("sprite");
    }
    void drawText(std::string_view, glm::vec2, float, plat::Color, plat::TextAlign) override {
        order.push_back("text");
    }
};

} // namespace kyrtest
