#pragma once
// The figure a level's points trace, kept hidden while the level is played so that the picture is
// the player's discovery: when the level is passed its outline inks itself in along its length,
// then its shapes fill in their colours from the bottom up. Drawn with the canvas' polyline and
// rect primitives only: a filled shape is cut, once, into the horizontal bands that cover it.
#include "game/PassedStroke.h"
#include "platform/render/Color.h"
#include "platform/render/Renderable.h"
#include "platform/render/StrokeMesh.h"
#include "platform/vars/GameSignal.h"

#include <glm/vec2.hpp>

#include <limits>
#include <optional>
#include <span>
#include <vector>

namespace Kyrron {

class PictureReveal : public plat::Clonable<PictureReveal, plat::Renderable> {
public:
    static constexpr float kInkSeconds = 0.45f;
    static constexpr float kFillSeconds = 0.25f;
    // The height of a fill band, in world units: the steps it leaves at a slanted edge (6 design
    // pixels) stay under the halo along the outline, and a rect a band is what a frame costs.
    static constexpr float kBandHeight = 0.05f;

    // A band of a fill: its centre and width at one height.
    struct Band {
        glm::vec2 center;
        float width = 0.0f;
    };
    // Polylines, a closed one ending on its first point. With a fill, the closed ones are filled
    // even-odd (one inside another is a hole) and the open ones drawn as a brush in its colour.
    struct Shape {
        std::vector<std::vector<glm::vec2>> lines;
        std::optional<plat::Color> fill;
        std::vector<Band> bands;
    };
    // What a line is drawn as, each with its own kept mesh.
    enum class Pass { Brush, Halo, Ink };
    static constexpr std::size_t kPasses = 3;

    struct Wiring {
        plat::GameSignal& endGameEvent;
        // The passed level's picture, which learns the figure's bounds when it is revealed.
        PassedStroke& passedStroke;
    };
    explicit PictureReveal(const Wiring& wiring)
        : endGameEvent(wiring.endGameEvent), passedStroke(wiring.passedStroke) {}

    plat::GameSignal& endGameEvent;
    PassedStroke& passedStroke;
    plat::Color ink = plat::Color::black();
    plat::Color halo = plat::Color::white();
    float thickness = 0.05f;
    float brush = 0.3f;

    // Adds a shape, cutting its fill into bands.
    void addShape(std::vector<std::vector<glm::vec2>> lines, std::optional<plat::Color> fill);
    const std::vector<Shape>& shapes() const { return shapes_; }
    // The outline's length along every line, which the ink covers in kInkSeconds.
    float inkLength() const { return inkLength_; }

    void Reveal();
    bool revealing() const { return revealing_; }
    // How far the ink has come (0 to 1), and then the fill.
    float inked() const;
    float filled() const;

    void draw(plat::Canvas& canvas) const override;

protected:
    void onActivated() override;
    void onDeactivated() override;
    void onStep() override;

private:
    void drawFills(plat::Canvas& canvas) const;
    void drawInk(plat::Canvas& canvas, Pass pass, float width, plat::Color color) const;
    void drawLine(plat::Canvas& canvas, std::span<const glm::vec2> points, std::size_t line, Pass pass,
                  float width, plat::Color color) const;

    std::vector<Shape> shapes_;
    float inkLength_ = 0.0f;
    // The picture's lowest and highest point, between which the fill rises.
    float bottom_ = std::numeric_limits<float>::max();
    float top_ = std::numeric_limits<float>::lowest();
    bool revealing_ = false;
    float elapsed_ = 0.0f;
    std::size_t lineCount_ = 0;
    // The part of a line the ink has reached, kept between draws so that drawing does not allocate.
    mutable std::vector<glm::vec2> partial_;
    // A line's triangles for each pass as last drawn (line by line, pass by pass): a line the
    // reveal has drawn in full is not cut into triangles again every frame.
    mutable std::vector<plat::StrokeMesh> meshes_;
};

} // namespace Kyrron
