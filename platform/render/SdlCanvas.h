#pragma once
// The renderer's Canvas: shapes become triangles for SDL_RenderGeometry (lines from a kept
// StrokeMesh, whole discs from shared unit meshes), text is set with
// SDL_ttf through a cache of rendered lines. One canvas serves the world (through the main camera) and the
// screen-space UI.
#include "platform/render/Canvas.h"
#include "platform/render/DiscMeshes.h"
#include "platform/render/FontCache.h"
#include "platform/render/RenderCounts.h"
#include "platform/render/TextCache.h"

#include <SDL.h>

#include <cmath>
#include <vector>

namespace plat {

class Camera;

// Where a canvas's units land on the design screen: pixel = origin + unit * point. A negative
// unit.y makes y point up (the world); the UI's screen space is unit (1, 1). Both axes have the
// same scale, so lengths and right angles carry over.
struct CanvasSpace {
    glm::vec2 origin{0.0f};
    glm::vec2 unit{1.0f};

    glm::vec2 toPixels(glm::vec2 point) const { return origin + unit * point; }
    float pixelsOf(float length) const { return length * std::abs(unit.x); }
    // The world as the camera shows it.
    static CanvasSpace of(const Camera& camera);
};

class SdlCanvas final : public Canvas {
public:
    SdlCanvas(SDL_Renderer* renderer, FontCache& fonts) : renderer_(renderer), texts_(renderer, fonts) {}

    void setSpace(const CanvasSpace& space) { space_ = space; }
    // What was drawn since the last call; starts the next frame's counts.
    RenderCounts endFrame();

    void drawPolyline(std::span<const glm::vec2> points, float thickness, Color color) override;
    void drawStroke(std::span<const glm::vec2> points, float thickness, Color color,
                    StrokeMesh& mesh) override;
    void drawDisc(glm::vec2 center, float radius, float startRadians, float endRadians, Color color,
                  float thickness = 0.0f) override;
    void drawRect(glm::vec2 center, glm::vec2 size, float angleDegrees, Color color) override;
    void drawSprite(const Sprite& sprite, glm::vec2 center, glm::vec2 size, float angleDegrees,
                    Color tint) override;
    void drawText(std::string_view text, glm::vec2 anchor, float height, Color color,
                  TextAlign align) override;

private:
    // Points are in canvas units; they are mapped to pixels as they are added.
    void addVertex(glm::vec2 point, glm::vec2 texCoord = {});
    void addTriangle(glm::vec2 a, glm::vec2 b, glm::vec2 c);
    void addQuad(glm::vec2 a, glm::vec2 b, glm::vec2 c, glm::vec2 d);
    void addSector(glm::vec2 center, float inner, float outer, float start, float sweep);
    // Indexed triangles, each position placed at center + scale * position.
    void addMesh(std::span<const glm::vec2> positions, std::span<const int> indices, glm::vec2 center,
                 float scale);
    int segmentsFor(float radius, float sweep) const;
    void flush(SDL_Texture* texture = nullptr);

    SDL_Renderer* renderer_;
    TextCache texts_;
    RenderCounts counts_;
    CanvasSpace space_;
    SDL_Color color_{255, 255, 255, 255};
    std::vector<SDL_Vertex> vertices_;
    std::vector<int> indices_;
    DiscMeshes discs_;
    // For lines drawn once, by callers that keep no mesh.
    StrokeMesh scratch_;
};

} // namespace plat
