/*
 * Turns shapes into vertices and triangles in design pixels and passes them to SDL, one shape per
 * flush. A draw method sets color_ first, since addVertex stamps it on the vertices, then fills up
 * to two index lists over the same vertices: the solid part and a thin rim that fades out to
 * smooth the edge. flush draws the solid part, swaps in the rim's alphas, draws the rim and
 * empties the buffers for the next shape. Text skips these buffers and copies cached textures. The
 * space and window scale must be set before drawing, and endFrame hands over the frame's counts.
 */
#include "platform/render/SdlCanvas.h"

#include "platform/render/Camera.h"
#include "platform/render/Sprite.h"

#include <glm/gtc/constants.hpp>

#include <algorithm>
#include <array>
#include <cmath>

namespace plat {
namespace {

constexpr float kTurn = glm::two_pi<float>();
// The width of a smooth edge, in window pixels.
constexpr float kEdgePixels = 1.0f;

glm::vec2 rotated(glm::vec2 v, float degrees) {
    const float r = glm::radians(degrees);
    const float c = std::cos(r);
    const float s = std::sin(r);
    return {v.x * c - v.y * s, v.x * s + v.y * c};
}

// Past this, a corner's smooth edge is cut short rather than reaching far out along its point.
constexpr float kLongestMitre = 4.0f;

// The offset of a convex corner's edge lines by one unit outwards, from the outward normals of the
// sides meeting there.
glm::vec2 mitre(glm::vec2 before, glm::vec2 after) {
    // For a right angle with normals (1, 0) and (0, 1) this gives (1, 1), which moves both sides
    // out by one. The floor of 0.125 caps the length at 4 and avoids dividing by zero when the
    // sides fold back on each other.
    return (before + after) /
           std::max(1.0f + glm::dot(before, after), 2.0f / (kLongestMitre * kLongestMitre));
}

} // namespace

SDL_Color toSdl(Color c) {
    auto channel = [](float v) {
        // Clamping comes first so that a channel of 1.2 gives 255 instead of wrapping in the byte;
        // 0.5 rounds to 128.
        return static_cast<Uint8>(std::lround(std::clamp(v, 0.0f, 1.0f) * 255.0f));
    };
    return {channel(c.r), channel(c.g), channel(c.b), channel(c.a)};
}

CanvasSpace CanvasSpace::of(const Camera& camera) {
    const float ppu = camera.pixelsPerUnit();
    // The camera is reduced to the screen position of the world's origin and a scale per axis. The
    // y scale is negative because world y points up and design y points down.
    return {glm::vec2(camera.worldToScreen(glm::vec3(0.0f))), {ppu, -ppu}};
}

void SdlCanvas::drawPolyline(std::span<const glm::vec2> points, float thickness, Color color) {
    drawStroke(points, thickness, color, scratch_);
}

void SdlCanvas::drawStroke(std::span<const glm::vec2> points, float thickness, Color color,
                           StrokeMesh& mesh) {
    // A negative thickness counts as zero. The window pixels per unit and the edge width are
    // passed as well, since both can change with the camera or window while the caller keeps the
    // mesh.
    mesh.update(points, std::max(thickness, 0.0f), space_.pixelsOf(1.0f) * windowScale_, edgeUnits());
    if (mesh.empty()) {
        return;
    }
    color_ = toSdl(color);
    for (std::size_t i = 0; i < mesh.positions().size(); ++i) {
        addVertex(mesh.positions()[i], {}, mesh.opacities()[i], mesh.normals()[i]);
    }
    // The mesh numbers its vertices from 0, which fits only because the previous flush left
    // vertices_ empty.
    indices_.assign(mesh.indices().begin(), mesh.indices().end());
    rimIndices_.assign(mesh.rimIndices().begin(), mesh.rimIndices().end());
    flush();
}

void SdlCanvas::drawDisc(glm::vec2 center, float radius, float startRadians, float endRadians, Color color,
                         float thickness) {
    float sweep = endRadians - startRadians;
    // Cutting a long sweep to exactly kTurn is what lets the comparison below pick the whole
    // circle. A shorter negative sweep stays negative and runs clockwise.
    if (std::abs(sweep) >= kTurn) {
        sweep = kTurn;
    }
    if (sweep == 0.0f || radius <= 0.0f) {
        return;
    }
    color_ = toSdl(color);
    // Radius 10 with thickness 4 makes a ring from 8 to 12. With thickness 30 the inner radius
    // stops at 0, leaving a filled disc of radius 25.
    const float inner = thickness <= 0.0f ? 0.0f : std::max(0.0f, radius - thickness * 0.5f);
    const float outer = thickness <= 0.0f ? radius : radius + thickness * 0.5f;
    const int segments = segmentsFor(space_.pixelsOf(outer) * windowScale_, sweep);
    // A whole circle uses the shared directions, which do not repeat the first point, so it is
    // closed by wrapping round. An arc carries both its end points and stays open.
    if (sweep == kTurn) {
        addRound(center, inner, outer, discs_.circle(segments), true);
    } else {
        addRound(center, inner, outer, arc(startRadians, sweep, segments), false);
    }
    flush();
}

// An upright rectangle's edges run along the pixel grid, so they stay sharp (and cheap).
void SdlCanvas::drawRect(glm::vec2 center, glm::vec2 size, float angleDegrees, Color color) {
    const glm::vec2 h = size * 0.5f;
    const std::array<glm::vec2, 4> corners{
        center + rotated({-h.x, h.y}, angleDegrees), center + rotated({h.x, h.y}, angleDegrees),
        center + rotated({h.x, -h.y}, angleDegrees), center + rotated({-h.x, -h.y}, angleDegrees)};
    if (std::fmod(angleDegrees, 90.0f) != 0.0f) {
        drawPolygon(corners, color);
        return;
    }
    color_ = toSdl(color);
    addQuad(corners[0], corners[1], corners[2], corners[3]);
    flush();
}

void SdlCanvas::drawPolygon(std::span<const glm::vec2> corners, Color color) {
    const int count = static_cast<int>(corners.size());
    if (count < 3) {
        return;
    }
    // Twice the signed area, used only for its sign: it is positive for (0, 0), (1, 0), (1, 1) and
    // negative for the reverse order, which flips the normals so that they point outwards either
    // way.
    float area = 0.0f;
    for (int i = 0; i < count; ++i) {
        const glm::vec2 a = corners[static_cast<std::size_t>(i)];
        const glm::vec2 b = corners[static_cast<std::size_t>((i + 1) % count)];
        area += a.x * b.y - a.y * b.x;
    }
    const float outwards = area < 0.0f ? -1.0f : 1.0f;
    auto normalOf = [&](int from) {
        const glm::vec2 a = corners[static_cast<std::size_t>((from + count) % count)];
        const glm::vec2 b = corners[static_cast<std::size_t>((from + 1) % count)];
        const glm::vec2 along = b - a;
        const float length = glm::length(along);
        // Two equal corners in a row have no direction between them; the zero normal avoids a
        // division by zero and leaves the mitre to the other side.
        return length > 0.0f ? outwards * glm::vec2(along.y, -along.x) / length : glm::vec2(0.0f);
    };
    color_ = toSdl(color);
    const float half = edgeUnits() * 0.5f;
    // The inner ring goes in first at full opacity, then the outer one at zero, each half an edge
    // from the outline. The index code below relies on this order: corner i is vertex i inside and
    // count + i outside.
    for (float side : {-1.0f, 1.0f}) {
        for (int i = 0; i < count; ++i) {
            const glm::vec2 edgeNormal = mitre(normalOf(i - 1), normalOf(i));
            addVertex(corners[static_cast<std::size_t>(i)] + edgeNormal * half * side, {},
                      side < 0.0f ? 1.0f : 0.0f, edgeNormal);
        }
    }
    // A fan from corner 0, which covers the shape only because it is convex: four corners give 0 1
    // 2 and 0 2 3.
    for (int i = 1; i + 1 < count; ++i) {
        indices_.insert(indices_.end(), {0, i, i + 1});
    }
    addBand(rimIndices_, 0, count, count, true);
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
    // The rect is in texture pixels and SDL wants fractions: x 64 in a texture 256 wide becomes
    // 0.25.
    const glm::vec2 uv0 = glm::vec2(r.x, r.y) / textureSize;
    const glm::vec2 uv1 = glm::vec2(r.x + r.width, r.y + r.height) / textureSize;
    // The picture's top row goes to the side the canvas shows on top.
    const float top = space_.unit.y < 0.0f ? 1.0f : -1.0f;
    const glm::vec2 h = size * 0.5f;
    const std::array<glm::vec2, 4> corners{center + rotated({-h.x, top * h.y}, angleDegrees),
                                           center + rotated({h.x, top * h.y}, angleDegrees),
                                           center + rotated({h.x, -top * h.y}, angleDegrees),
                                           center + rotated({-h.x, -top * h.y}, angleDegrees)};
    // Same order as the corners, starting at the picture's top left and going round by its top
    // right.
    const std::array<glm::vec2, 4> uvs{uv0, glm::vec2(uv1.x, uv0.y), uv1, glm::vec2(uv0.x, uv1.y)};
    for (int i : {0, 1, 2, 0, 2, 3}) {
        addVertex(corners[i], uvs[i]);
    }
    flush(texture);
}

void SdlCanvas::drawText(std::string_view text, glm::vec2 anchor, float height, Color color,
                         TextAlign align) {
    // The size is in design pixels and leaves out the window scale, so resizing the window asks
    // for no new text textures.
    const int pixelSize = static_cast<int>(std::lround(space_.pixelsOf(height)));
    const TextTexture* line = texts_.get(text, pixelSize);
    if (line == nullptr) {
        return;
    }
    const SDL_Color c = toSdl(color);
    // The cached texture is looked up without a colour, so one texture serves them all and the
    // tint must be set again before each copy.
    SDL_SetTextureColorMod(line->texture, c.r, c.g, c.b);
    SDL_SetTextureAlphaMod(line->texture, c.a);
    const glm::vec2 at = space_.toPixels(anchor);
    const auto width = static_cast<float>(line->width);
    const auto lineHeight = static_cast<float>(line->height);
    const float shift = align == TextAlign::Left ? 0.0f : align == TextAlign::Center ? width * 0.5f : width;
    const SDL_FRect target{at.x - shift, at.y - lineHeight * 0.5f, width, lineHeight};
    SDL_RenderCopyF(renderer_, line->texture, nullptr, &target);
    // Text does not pass through flush, so it is counted here.
    counts_.vertices += 4;
    ++counts_.draws;
}

RenderCounts SdlCanvas::endFrame() {
    RenderCounts done = counts_;
    // Read before the text cache ends its frame, while the live count is taken after it.
    done.texturesMade = texts_.madeThisFrame();
    texts_.endFrame();
    done.texturesLive = static_cast<int>(texts_.size());
    counts_ = {};
    return done;
}

void SdlCanvas::addVertex(glm::vec2 point, glm::vec2 texCoord, float opacity, glm::vec2 normal) {
    const glm::vec2 p = space_.toPixels(point);
    vertices_.push_back({{p.x, p.y}, color_, {texCoord.x, texCoord.y}});
    // Kept in step with vertices_, one entry each: the vertex holds the shape's full alpha for the
    // solid pass, this one the faded alpha for the rim. Alpha 200 at opacity 0.5 is stored as 100.
    rimAlphas_.push_back(
        static_cast<Uint8>(std::lround(static_cast<float>(color_.a) * edgeOpacity(p, opacity, normal))));
}

// The software rasteriser drops the fraction of every vertex's window position, which would move
// a smooth edge by up to a pixel, in steps along it: an edge vertex's opacity is what the edge's
// ramp has where the vertex lands, so the ramp stays on the outline.
float SdlCanvas::edgeOpacity(glm::vec2 pixel, float opacity, glm::vec2 normal) const {
    if (normal == glm::vec2(0.0f)) {
        return opacity;
    }
    const glm::vec2 window = pixel * windowScale_;
    // The sign turns the normal from canvas to window directions, as y is flipped in the world. A
    // right-facing edge vertex at x 10.7 lands on 10, which is 0.7 further in, so opacity 0
    // becomes 0.7.
    const glm::vec2 outwards = glm::normalize(normal * glm::sign(space_.unit));
    return std::clamp(opacity - glm::dot(glm::trunc(window) - window, outwards) / kEdgePixels, 0.0f, 1.0f);
}

void SdlCanvas::addTriangle(glm::vec2 a, glm::vec2 b, glm::vec2 c) {
    addVertex(a);
    addVertex(b);
    addVertex(c);
}

void SdlCanvas::addQuad(glm::vec2 a, glm::vec2 b, glm::vec2 c, glm::vec2 d) {
    addTriangle(a, b, c);
    addTriangle(a, c, d);
}

// The solid part ends half an edge inside each circle and the rim goes as far outside it; a
// band thinner than its edges keeps a solid half.
void SdlCanvas::addRound(glm::vec2 center, float inner, float outer, std::span<const glm::vec2> directions,
                         bool closed) {
    const float half = edgeUnits() * 0.5f;
    const float middle = (inner + outer) * 0.5f;
    const int count = static_cast<int>(directions.size());
    // With half an edge at 0.5, a ring from 10 to 10.4 would have its solid circles cross.
    // Stopping halfway to the middle puts them at 10.1 and 10.3 instead.
    const float outerSolid = std::max(outer - half, (outer + middle) * 0.5f);
    if (inner <= 0.0f) {
        const int hub = static_cast<int>(vertices_.size());
        addVertex(center);
        const int solid = addCircle(center, outerSolid, directions, 1.0f, 1.0f);
        // Eight directions give eight triangles when closed, the last wrapping to the first, and
        // seven when open.
        for (int k = 0; k + 1 < count + (closed ? 1 : 0); ++k) {
            indices_.insert(indices_.end(), {hub, solid + k, solid + (k + 1) % count});
        }
        addBand(rimIndices_, solid, addCircle(center, outer + half, directions, 0.0f, 1.0f), count, closed);
        return;
    }
    // The ring's inner edge faces the centre, hence the normals of -1; the radius is kept from
    // going below zero.
    const int innerRim = addCircle(center, std::max(0.0f, inner - half), directions, 0.0f, -1.0f);
    const int innerSolid =
        addCircle(center, std::min(inner + half, (inner + middle) * 0.5f), directions, 1.0f, -1.0f);
    const int solid = addCircle(center, outerSolid, directions, 1.0f, 1.0f);
    addBand(indices_, innerSolid, solid, count, closed);
    addBand(rimIndices_, innerRim, innerSolid, count, closed);
    addBand(rimIndices_, solid, addCircle(center, outer + half, directions, 0.0f, 1.0f), count, closed);
}

int SdlCanvas::addCircle(glm::vec2 center, float radius, std::span<const glm::vec2> directions, float opacity,
                         float outwards) {
    // The index of the circle's first vertex is what the bands need, as the rest follow in the
    // order of the directions.
    const int first = static_cast<int>(vertices_.size());
    for (glm::vec2 d : directions) {
        addVertex(center + radius * d, {}, opacity, d * outwards);
    }
    return first;
}

void SdlCanvas::addBand(std::vector<int>& to, int inner, int outer, int count, bool closed) {
    for (int k = 0; k + 1 < count + (closed ? 1 : 0); ++k) {
        const int next = (k + 1) % count;
        // Two triangles per step join point k of one outline to point k of the other, so both must
        // have count vertices in the same order.
        to.insert(to.end(), {inner + k, outer + k, outer + next, inner + k, outer + next, inner + next});
    }
}

std::span<const glm::vec2> SdlCanvas::arc(float start, float sweep, int segments) {
    arc_.clear();
    // Both ends are included, so 8 segments give 9 points. The result is a view of arc_ and lasts
    // until the next call.
    for (int k = 0; k <= segments; ++k) {
        const float angle = start + sweep * static_cast<float>(k) / static_cast<float>(segments);
        arc_.emplace_back(std::cos(angle), std::sin(angle));
    }
    return arc_;
}

float SdlCanvas::edgeUnits() const {
    const float pixelsPerUnit = space_.pixelsOf(1.0f) * windowScale_;
    // At 62.5 window pixels per unit the edge is 0.016 units wide. A zero scale gives no edge
    // instead of a division by zero.
    return pixelsPerUnit > 0.0f ? kEdgePixels / pixelsPerUnit : 0.0f;
}

void SdlCanvas::flush(SDL_Texture* texture) {
    if (vertices_.empty()) {
        return;
    }
    // Quads and sprites fill neither list and are drawn as plain vertex triples. A shape with only
    // a rim must skip this pass, or its vertices would be taken as triples too.
    if (!indices_.empty() || rimIndices_.empty()) {
        drawGeometry(texture, indices_, texture == nullptr && color_.a == 255);
    }
    if (!rimIndices_.empty()) {
        // Overwrites the alphas in place, so it has to wait until the solid part is drawn.
        for (std::size_t i = 0; i < vertices_.size(); ++i) {
            vertices_[i].color.a = rimAlphas_[i];
        }
        drawGeometry(nullptr, rimIndices_, false);
    }
    counts_.vertices += static_cast<long long>(vertices_.size());
    vertices_.clear();
    rimAlphas_.clear();
    indices_.clear();
    rimIndices_.clear();
}

void SdlCanvas::drawGeometry(SDL_Texture* texture, std::span<const int> indices, bool opaque) {
    // An opaque shape is the same picture unblended, and the software rasteriser fills it
    // several times faster than it blends it.
    if (opaque) {
        // SDL applies this mode only to geometry without a texture; textured geometry follows the
        // texture's own mode.
        SDL_SetRenderDrawBlendMode(renderer_, SDL_BLENDMODE_NONE);
    } else if (texture == nullptr) {
        // The software rasteriser blends an untextured triangle through a surface of its own,
        // made, filled and blitted for that one triangle, but a textured one straight into the
        // target: a smooth edge is hundreds of thin triangles, so blended shapes are drawn with a
        // white texel, which leaves the picture as it is on every renderer (whatever coordinates
        // the vertices carry, they can only sample that texel).
        texture = blendingTexture();
    }
    SDL_RenderGeometry(renderer_, texture, vertices_.data(), static_cast<int>(vertices_.size()),
                       indices.empty() ? nullptr : indices.data(), static_cast<int>(indices.size()));
    if (opaque) {
        SDL_SetRenderDrawBlendMode(renderer_, SDL_BLENDMODE_BLEND);
    }
    ++counts_.draws;
}

SDL_Texture* SdlCanvas::blendingTexture() {
    if (!white_) {
        white_.reset(SDL_CreateTexture(renderer_, SDL_PIXELFORMAT_ARGB8888, SDL_TEXTUREACCESS_STATIC, 1, 1));
        const Uint32 white = 0xFFFFFFFF;
        if (white_ == nullptr || SDL_UpdateTexture(white_.get(), nullptr, &white, sizeof white) != 0 ||
            SDL_SetTextureBlendMode(white_.get(), SDL_BLENDMODE_BLEND) != 0) {
            // After a failure null is returned, so the shape is drawn untextured with the
            // renderer's own blending, and the next blended shape tries again.
            white_.reset();
        }
    }
    return white_.get();
}

} // namespace plat
