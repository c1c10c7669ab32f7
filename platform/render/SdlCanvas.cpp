/*
 * Every shape sets color_, adds vertices in canvas units that addVertex maps to pixels through the
 * current space, and ends with flush, which submits the batch and empties the buffers. The colour
 * therefore has to be set before the first vertex, and the space before the draw call. Text
 * bypasses the buffers and copies a cached line texture directly. Counts build up over the draw
 * calls until endFrame hands them over and starts again from zero.
 */
#include "platform/render/SdlCanvas.h"

#include "platform/render/Camera.h"
#include "platform/render/Sprite.h"

#include <glm/gtc/constants.hpp>

#include <algorithm>
#include <array>

namespace plat {
namespace {

constexpr float kTurn = glm::two_pi<float>();

SDL_Color toSdl(Color c) {
    auto channel = [](float v) { return static_cast<Uint8>(std::clamp(v, 0.0f, 1.0f) * 255.0f + 0.5f); };
    return {channel(c.r), channel(c.g), channel(c.b), channel(c.a)};
}

// Turns x towards y: (1, 0) by 90 degrees gives (0, 1), which is up in the world but down in
// screen space.
glm::vec2 rotated(glm::vec2 v, float degrees) {
    const float r = glm::radians(degrees);
    const float c = std::cos(r);
    const float s = std::sin(r);
    return {v.x * c - v.y * s, v.x * s + v.y * c};
}

glm::vec2 onCircle(glm::vec2 center, float radius, float angle) {
    return center + radius * glm::vec2(std::cos(angle), std::sin(angle));
}

} // namespace

// A snapshot of the camera: the pixel of the world origin plus a scale with y flipped. With the
// origin at (360, 640) and 100 pixels per unit, point (1, 2) lands at (460, 440). A camera that
// moves afterwards needs a new space.
CanvasSpace CanvasSpace::of(const Camera& camera) {
    const float ppu = camera.pixelsPerUnit();
    return {glm::vec2(camera.worldToScreen(glm::vec3(0.0f))), {ppu, -ppu}};
}

void SdlCanvas::drawPolyline(std::span<const glm::vec2> points, float thickness, Color color) {
    drawStroke(points, thickness, color, scratch_);
}

void SdlCanvas::drawStroke(std::span<const glm::vec2> points, float thickness, Color color,
                           StrokeMesh& mesh) {
    // The mesh is given the pixels per unit too, so a changed zoom rebuilds it with a fitting
    // roundness. A negative thickness counts as zero, for which the mesh builds no triangles.
    mesh.update(points, std::max(thickness, 0.0f), space_.pixelsOf(1.0f));
    if (mesh.empty()) {
        return;
    }
    color_ = toSdl(color);
    addMesh(mesh.positions(), mesh.indices(), glm::vec2(0.0f), 1.0f);
    flush();
}

void SdlCanvas::drawDisc(glm::vec2 center, float radius, float startRadians, float endRadians, Color color,
                         float thickness) {
    float sweep = endRadians - startRadians;
    // A full turn or more, in either direction, becomes exactly kTurn, which is what lets the
    // equality test below pick the shared whole-disc mesh.
    if (std::abs(sweep) >= kTurn) {
        sweep = kTurn;
    }
    if (sweep == 0.0f || radius <= 0.0f) {
        return;
    }
    color_ = toSdl(color);
    // An outline straddles the radius: radius 10 with thickness 4 spans 8 to 12. When half the
    // thickness exceeds the radius, the inner edge stops at 0 and the shape is filled.
    const float inner = thickness <= 0.0f ? 0.0f : std::max(0.0f, radius - thickness * 0.5f);
    const float outer = thickness <= 0.0f ? radius : radius + thickness * 0.5f;
    if (sweep == kTurn) {
        // Only the ratio of the radii is passed, so discs of equal proportions and segment count
        // can use one mesh, scaled by outer. The radius check above keeps the divisor positive.
        const UnitMesh& unit = discs_.get(segmentsFor(outer, kTurn), inner / outer);
        addMesh(unit.positions, unit.indices, center, outer);
    } else {
        addSector(center, inner, outer, startRadians, sweep);
    }
    flush();
}

void SdlCanvas::drawRect(glm::vec2 center, glm::vec2 size, float angleDegrees, Color color) {
    color_ = toSdl(color);
    const glm::vec2 h = size * 0.5f;
    addQuad(center + rotated({-h.x, h.y}, angleDegrees), center + rotated({h.x, h.y}, angleDegrees),
            center + rotated({h.x, -h.y}, angleDegrees), center + rotated({-h.x, -h.y}, angleDegrees));
    flush();
}

void SdlCanvas::drawSprite(const Sprite& sprite, glm::vec2 center, glm::vec2 size, float angleDegrees,
                           Color tint) {
    SDL_Texture* texture = sprite.texture()->sdlTexture();
    if (texture == nullptr) {
        return;
    }
    color_ = toSdl(tint);
    const SpriteRect& r = sprite.rect();
    const glm::vec2 textureSize(sprite.texture()->width(), sprite.texture()->height());
    // Texture coordinates are fractions of the whole texture: x 64 and width 64 in a 256-pixel
    // picture give 0.25 to 0.5.
    const glm::vec2 uv0 = glm::vec2(r.x, r.y) / textureSize;
    const glm::vec2 uv1 = glm::vec2(r.x + r.width, r.y + r.height) / textureSize;
    // The picture's top row goes to the side the canvas shows on top.
    const float top = space_.unit.y < 0.0f ? 1.0f : -1.0f;
    const glm::vec2 h = size * 0.5f;
    const std::array<glm::vec2, 4> corners{center + rotated({-h.x, top * h.y}, angleDegrees),
                                           center + rotated({h.x, top * h.y}, angleDegrees),
                                           center + rotated({h.x, -top * h.y}, angleDegrees),
                                           center + rotated({-h.x, -top * h.y}, angleDegrees)};
    const std::array<glm::vec2, 4> uvs{uv0, glm::vec2(uv1.x, uv0.y), uv1, glm::vec2(uv0.x, uv1.y)};
    // Six plain vertices form two triangles; indices_ stays empty, so flush passes no index list.
    for (int i : {0, 1, 2, 0, 2, 3}) {
        addVertex(corners[i], uvs[i]);
    }
    flush(texture);
}

void SdlCanvas::drawText(std::string_view text, glm::vec2 anchor, float height, Color color,
                         TextAlign align) {
    // The line is requested at its final pixel size and copied unscaled below; a height of 0.4 at
    // 100 pixels per unit asks for 40.
    const int pixelSize = static_cast<int>(std::lround(space_.pixelsOf(height)));
    const TextTexture* line = texts_.get(text, pixelSize);
    if (line == nullptr) {
        return;
    }
    const SDL_Color c = toSdl(color);
    // The cache is keyed without colour, so one texture may serve several colours and needs its
    // modulation set before every copy.
    SDL_SetTextureColorMod(line->texture, c.r, c.g, c.b);
    SDL_SetTextureAlphaMod(line->texture, c.a);
    const glm::vec2 at = space_.toPixels(anchor);
    const auto width = static_cast<float>(line->width);
    const auto lineHeight = static_cast<float>(line->height);
    const float shift = align == TextAlign::Left ? 0.0f : align == TextAlign::Center ? width * 0.5f : width;
    const SDL_FRect target{at.x - shift, at.y - lineHeight * 0.5f, width, lineHeight};
    SDL_RenderCopyF(renderer_, line->texture, nullptr, &target);
    counts_.vertices += 4;
    ++counts_.draws;
}

RenderCounts SdlCanvas::endFrame() {
    RenderCounts done = counts_;
    // Read before the text cache closes its frame, while the live count is taken after it.
    done.texturesMade = texts_.madeThisFrame();
    texts_.endFrame();
    done.texturesLive = static_cast<int>(texts_.size());
    counts_ = {};
    return done;
}

void SdlCanvas::addVertex(glm::vec2 point, glm::vec2 texCoord) {
    const glm::vec2 p = space_.toPixels(point);
    vertices_.push_back({{p.x, p.y}, color_, {texCoord.x, texCoord.y}});
}

void SdlCanvas::addTriangle(glm::vec2 a, glm::vec2 b, glm::vec2 c) {
    addVertex(a);
    addVertex(b);
    addVertex(c);
}

// Corners must follow the outline, since both triangles share the diagonal from a to c; a crossed
// order would leave a gap.
void SdlCanvas::addQuad(glm::vec2 a, glm::vec2 b, glm::vec2 c, glm::vec2 d) {
    addTriangle(a, b, c);
    addTriangle(a, c, d);
}

// The band between the inner and outer radius over the sweep; inner 0 is a filled sector.
void SdlCanvas::addSector(glm::vec2 center, float inner, float outer, float start, float sweep) {
    const int segments = segmentsFor(outer, sweep);
    for (int i = 0; i < segments; ++i) {
        // Angles are computed from the index, not accumulated, so one segment's end matches the
        // next one's start and rounding does not drift. A negative sweep simply runs the other
        // way.
        const float a0 = start + sweep * static_cast<float>(i) / static_cast<float>(segments);
        const float a1 = start + sweep * static_cast<float>(i + 1) / static_cast<float>(segments);
        if (inner <= 0.0f) {
            addTriangle(center, onCircle(center, outer, a0), onCircle(center, outer, a1));
        } else {
            addQuad(onCircle(center, inner, a0), onCircle(center, outer, a0), onCircle(center, outer, a1),
                    onCircle(center, inner, a1));
        }
    }
}

void SdlCanvas::addMesh(std::span<const glm::vec2> positions, std::span<const int> indices, glm::vec2 center,
                        float scale) {
    // Taken before any vertex is added: mesh indices count from zero and must be shifted past what
    // is already buffered, so index 2 after 10 vertices becomes 12.
    const int base = static_cast<int>(vertices_.size());
    for (glm::vec2 p : positions) {
        addVertex(center + scale * p);
    }
    for (int i : indices) {
        indices_.push_back(base + i);
    }
}

// Enough segments that the edge looks round at its size on screen.
int SdlCanvas::segmentsFor(float radius, float sweep) const {
    // A 100-pixel radius gives 66 segments for a full turn, and a quarter of it 17 after rounding
    // up. The cap of 128 is reached at 224 pixels.
    const int fullTurn = std::clamp(static_cast<int>(space_.pixelsOf(radius) * 0.5f) + 16, 16, 128);
    return std::max(1, static_cast<int>(std::ceil(static_cast<float>(fullTurn) * std::abs(sweep) / kTurn)));
}

void SdlCanvas::flush(SDL_Texture* texture) {
    if (!vertices_.empty()) {
        // An opaque shape is the same picture unblended, and the software rasteriser fills it
        // several times faster than it blends it.
        const bool opaque = texture == nullptr && color_.a == 255;
        if (opaque) {
            SDL_SetRenderDrawBlendMode(renderer_, SDL_BLENDMODE_NONE);
        }
        SDL_RenderGeometry(renderer_, texture, vertices_.data(), static_cast<int>(vertices_.size()),
                           indices_.empty() ? nullptr : indices_.data(), static_cast<int>(indices_.size()));
        if (opaque) {
            // Blending is restored for the translucent shapes that follow, which rely on the
            // renderer's draw blend mode.
            SDL_SetRenderDrawBlendMode(renderer_, SDL_BLENDMODE_BLEND);
        }
        counts_.vertices += static_cast<long long>(vertices_.size());
        ++counts_.draws;
        vertices_.clear();
        indices_.clear();
    }
}

} // namespace plat
