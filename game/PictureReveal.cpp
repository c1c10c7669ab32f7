/*
 * Shapes are measured and cut into bands as they are added, and nothing is drawn until the
 * end-game signal calls Reveal, which starts a clock. Each step advances it, and draw turns it
 * into two shares: the inked length, then the height of the fill. Fills are drawn first, then the
 * halo, then the ink over both. Lines are numbered across shapes in the order they were added, and
 * that number picks their kept meshes.
 */
#include "game/PictureReveal.h"

#include "platform/engine/World.h"

#include <glm/geometric.hpp>

#include <algorithm>
#include <limits>

namespace Kyrron {

namespace {

// The halo under the ink is this many times its width: the line reads on the dark field and on
// every fill.
constexpr float kHaloGrowth = 2.2f;
// Bands overlap their neighbours by this share of their height, so no seam shows between them.
constexpr float kBandOverlap = 1.5f;

// The last point must equal the first exactly, and at least three points are needed.
bool isClosed(const std::vector<glm::vec2>& line) {
    return line.size() > 2 && line.front() == line.back();
}

float lengthOf(const std::vector<glm::vec2>& line) {
    float length = 0.0f;
    for (std::size_t i = 1; i < line.size(); ++i) {
        length += glm::distance(line[i - 1], line[i]);
    }
    return length;
}

// Where the closed lines cross the height y, left to right: between the first and second
// crossing is inside, between the second and third outside, and so on (even-odd).
void crossings(const std::vector<std::vector<glm::vec2>>& lines, float y, std::vector<float>& xs) {
    xs.clear();
    for (const auto& line : lines) {
        if (!isClosed(line)) {
            continue;
        }
        for (std::size_t i = 1; i < line.size(); ++i) {
            const glm::vec2 a = line[i - 1];
            const glm::vec2 b = line[i];
            // Counting an end at y itself as below makes a line that passes through a corner cross
            // once, and skips level edges, so the division is never by zero. From (0, 0) to (2,
            // 4), y = 1 crosses at 0 + 1/4 * 2 = 0.5.
            if ((a.y <= y) != (b.y <= y)) {
                xs.push_back(a.x + (y - a.y) / (b.y - a.y) * (b.x - a.x));
            }
        }
    }
    std::sort(xs.begin(), xs.end());
}

std::vector<PictureReveal::Band> bandsOf(const std::vector<std::vector<glm::vec2>>& lines) {
    float low = std::numeric_limits<float>::max();
    float high = std::numeric_limits<float>::lowest();
    for (const auto& line : lines) {
        for (const glm::vec2 point : line) {
            low = std::min(low, point.y);
            high = std::max(high, point.y);
        }
    }
    std::vector<PictureReveal::Band> bands;
    std::vector<float> xs;
    // Heights are sampled at the middle of each band: from 0 to 0.12 they are 0.025 and 0.075, as
    // 0.125 is past the top.
    for (float y = low + PictureReveal::kBandHeight * 0.5f; y < high; y += PictureReveal::kBandHeight) {
        crossings(lines, y, xs);
        for (std::size_t i = 1; i < xs.size(); i += 2) {
            bands.push_back({{(xs[i - 1] + xs[i]) * 0.5f, y}, xs[i] - xs[i - 1]});
        }
    }
    return bands;
}

} // namespace

void PictureReveal::addShape(std::vector<std::vector<glm::vec2>> lines, std::optional<plat::Color> fill) {
    for (const auto& line : lines) {
        inkLength_ += lengthOf(line);
        for (const glm::vec2 point : line) {
            bottom_ = std::min(bottom_, point.y);
            top_ = std::max(top_, point.y);
        }
    }
    lineCount_ += lines.size();
    // Growing at the end keeps the slots of earlier lines. The lines are counted before they are
    // moved into the shape below.
    meshes_.resize(lineCount_ * kPasses);
    Shape shape{.lines = std::move(lines), .fill = fill, .bands = {}};
    if (fill) {
        shape.bands = bandsOf(shape.lines);
    }
    shapes_.push_back(std::move(shape));
}

void PictureReveal::onActivated() {
    endGameEvent.addHandler(this, &PictureReveal::Reveal);
}

void PictureReveal::onDeactivated() {
    endGameEvent.removeHandler(this, &PictureReveal::Reveal);
}

void PictureReveal::Reveal() {
    revealing_ = true;
    elapsed_ = 0.0f;
    glm::vec2 low(std::numeric_limits<float>::max());
    glm::vec2 high(std::numeric_limits<float>::lowest());
    for (const Shape& shape : shapes_) {
        for (const auto& line : shape.lines) {
            for (const glm::vec2 p : line) {
                low = glm::min(low, p);
                high = glm::max(high, p);
            }
        }
    }
    // Without a single point low stays above high, and the bounds are left as they were.
    if (low.x <= high.x) {
        passedStroke.pictureBounds = std::array{low, high};
    }
}

void PictureReveal::onStep() {
    if (revealing_) {
        elapsed_ += world().time().deltaTime;
    }
}

float PictureReveal::inked() const {
    return revealing_ ? std::clamp(elapsed_ / kInkSeconds, 0.0f, 1.0f) : 0.0f;
}

float PictureReveal::filled() const {
    // Stays 0 until the ink is done: at 0.575 s it is (0.575 - 0.45) / 0.25 = 0.5.
    return revealing_ ? std::clamp((elapsed_ - kInkSeconds) / kFillSeconds, 0.0f, 1.0f) : 0.0f;
}

void PictureReveal::draw(plat::Canvas& canvas) const {
    if (!revealing_) {
        return;
    }
    drawFills(canvas);
    drawInk(canvas, Pass::Halo, thickness * kHaloGrowth, halo);
    drawInk(canvas, Pass::Ink, thickness, ink);
}

void PictureReveal::drawFills(plat::Canvas& canvas) const {
    const float share = filled();
    if (share <= 0.0f) {
        return;
    }
    const float level = bottom_ + share * (top_ - bottom_);
    std::size_t index = 0;
    for (const Shape& shape : shapes_) {
        for (const Band& band : shape.bands) {
            if (band.center.y <= level) {
                canvas.drawRect(band.center, {band.width, kBandHeight * kBandOverlap}, 0.0f, *shape.fill);
            }
        }
        for (const auto& line : shape.lines) {
            // Open lines have no bands, so they appear whole as soon as the fill starts, whatever
            // the level.
            if (shape.fill && !isClosed(line)) {
                drawLine(canvas, line, index, Pass::Brush, brush, *shape.fill);
            }
            // Lines not drawn here are counted too, so the number matches the one drawInk gives
            // the same line.
            ++index;
        }
    }
}

void PictureReveal::drawLine(plat::Canvas& canvas, std::span<const glm::vec2> points, std::size_t line,
                             Pass pass, float width, plat::Color color) const {
    canvas.drawStroke(points, width, color, meshes_[line * kPasses + static_cast<std::size_t>(pass)]);
}

void PictureReveal::drawInk(plat::Canvas& canvas, Pass pass, float width, plat::Color color) const {
    // With 10 units of outline half inked, 5 are left: a first line of 3 is drawn whole and the
    // next gets 2.
    float left = inked() * inkLength_;
    std::size_t index = 0;
    for (const Shape& shape : shapes_) {
        for (const auto& line : shape.lines) {
            if (left <= 0.0f) {
                return;
            }
            const float length = lengthOf(line);
            if (length <= left) {
                drawLine(canvas, line, index++, pass, width, color);
                left -= length;
                continue;
            }
            // An empty line has length 0 and was taken by the branch above, so a first point
            // exists here.
            partial_.assign(line.begin(), line.begin() + 1);
            for (std::size_t i = 1; i < line.size() && left > 0.0f; ++i) {
                const float leg = glm::distance(line[i - 1], line[i]);
                // The last leg is cut where the ink ends: with 2 left on a leg of 4, halfway along
                // it.
                partial_.push_back(leg <= left ? line[i]
                                               : line[i - 1] + (line[i] - line[i - 1]) * (left / leg));
                left -= leg;
            }
            drawLine(canvas, partial_, index, pass, width, color);
            return;
        }
    }
}

} // namespace Kyrron
