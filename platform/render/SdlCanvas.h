#pragma once
// The renderer's Canvas: shapes become triangles for SDL_RenderGeometry (lines from a kept
// StrokeMesh, discs from shared unit circles), text is set with SDL_ttf through a cache of
// rendered lines. One canvas serves the world (through the main camera) and the screen-space UI.
// Every shape but an upright rectangle gets a smooth edge: its solid part stops short of the
// outline by half the edge width and a rim whose outer vertices are transparent carries it on
// as far past it, so the edge blends into what is below over about one window pixel.
#include "platform/render/Canvas.h"
#include "platform/render/DiscMeshes.h"
#include "platform/render/FontCache.h"
#include "platform/render/RenderCounts.h"
#include "platform/render/TextCache.h"

#include <SDL.h>

#include <cmath>
#include <memory>
#include <vector>

namespace plat {

// A colour as SDL takes it: each channel clamped to 0..1 and rounded to the nearest of 256.
SDL_Color toSdl(Color c);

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
    // Window pixels a design pixel: the smooth edge is one pixel of the window, whatever its size.
    void setWindowScale(float windowPixels) { windowScale_ = windowPixels; }
    // What was drawn since the last call; starts the next frame's counts.
    RenderCounts endFrame();

    void drawPolyline(std::span<const glm::vec2> points, float thickness, Color color) override;
    void drawStroke(std::span<const glm::vec2> points, float thickness, Color color,
                    StrokeMesh& mesh) override;
    void drawDisc(glm::vec2 center, float radius, float startRadians, float endRadians, Color color,
                  float thickness = 0.0f) override;
    void drawRect(glm::vec2 center, glm::vec2 size, float angleDegrees, Color color) override;
    void drawPolygon(std::span<const glm::vec2> corners, Color color) override;
    void drawSprite(const Sprite& sprite, glm::vec2 center, glm::vec2 size, float angleDegrees,
                    Color tint) override;
    void drawText(std::string_view text, glm::vec2 anchor, float height, Color color,
                  TextAlign align) override;

private:
    // Points are in canvas units; they are mapped to pixels as they are added. `opacity` scales
    // the colour's alpha; `normal` is the outline's outward normal at a vertex of a smooth edge.
    void addVertex(glm::vec2 point, glm::vec2 texCoord = {}, float opacity = 1.0f,
                   glm::vec2 normal = glm::vec2(0.0f));
    float edgeOpacity(glm::vec2 pixel, float opacity, glm::vec2 normal) const;
    void addTriangle(glm::vec2 a, glm::vec2 b, glm::vec2 c);
    void addQuad(glm::vec2 a, glm::vec2 b, glm::vec2 c, glm::vec2 d);
    // The band between two radii (inner 0 fills it) over the directions, with smooth edges;
    // `closed` joins the last direction to the first.
    void addRound(glm::vec2 center, float inner, float outer, std::span<const glm::vec2> directions,
                  bool closed);
    // One vertex a direction at center + radius * direction, whose outline faces `outwards` (+1
    // away from the centre, -1 towards it); returns the first one's index.
    int addCircle(glm::vec2 center, float radius, std::span<const glm::vec2> directions, float opacity,
                  float outwards);
    static void addBand(std::vector<int>& to, int inner, int outer, int count, bool closed);
    std::span<const glm::vec2> arc(float start, float sweep, int segments);
    float edgeUnits() const;
    // Draws the solid triangles (indexed, or every vertex in threes without indices), then the
    // rim's, blended.
    void flush(SDL_Texture* texture = nullptr);
    void drawGeometry(SDL_Texture* texture, std::span<const int> indices, bool opaque);

    // A one-texel white texture that blended shapes are drawn with (see drawGeometry).
    SDL_Texture* blendingTexture();

    SDL_Renderer* renderer_;
    std::unique_ptr<SDL_Texture, void (*)(SDL_Texture*)> white_{nullptr, SDL_DestroyTexture};
    TextCache texts_;
    RenderCounts counts_;
    CanvasSpace space_;
    SDL_Color color_{255, 255, 255, 255};
    std::vector<SDL_Vertex> vertices_;
    std::vector<int> indices_;
    std::vector<int> rimIndices_;
    // Each vertex's alpha in the rim: the solid part is drawn with the colour's own.
    std::vector<Uint8> rimAlphas_;
    float windowScale_ = 1.0f;
    DiscMeshes discs_;
    // The directions of the arc being drawn.
    std::vector<glm::vec2> arc_;
    // For lines drawn once, by callers that keep no mesh.
    StrokeMesh scratch_;
};

} // namespace plat
