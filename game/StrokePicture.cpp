#include "game/StrokePicture.h"

#include "game/PassedStroke.h"

#include <glm/gtc/constants.hpp>

#include <algorithm>
#include <limits>

namespace Kyrron {

namespace {

// A level without a picture of its own: a dark ground, the drawing's wider extent over 72% of the
// frame, never zoomed in on less than a world unit.
constexpr plat::Color kGround{32.0f / 255.0f, 34.0f / 255.0f, 48.0f / 255.0f, 1.0f};
constexpr float kFill = 0.72f;
constexpr float kLeastSpan = 1.0f;
// Over a revealed picture, framed as tools/make_levels.py frames it: its wider extent over 84% of
// the frame, never less than two world units.
constexpr float kPictureFill = 0.84f;
constexpr float kLeastPictureSpan = 2.0f;
// A line 6 and dots 7 of 128 pixels, the dots gold.
constexpr plat::Color kDot{1.0f, 201.0f / 255.0f, 60.0f / 255.0f, 1.0f};
constexpr float kLine = 6.0f / 128.0f;
constexpr float kDotRadius = 7.0f / 128.0f;

// Where the picture's world points land in a frame (design pixels, y down).
class Fit {
public:
    Fit(const PassedStroke& picture, const plat::UiRect& rect) : frameCenter_(rect.center()) {
        glm::vec2 low(std::numeric_limits<float>::max());
        glm::vec2 high(std::numeric_limits<float>::lowest());
        for (const auto* list : {&picture.points, &picture.stroke}) {
            for (const glm::vec2 p : *list) {
                low = glm::min(low, p);
                high = glm::max(high, p);
            }
        }
        float fill = kFill;
        float least = kLeastSpan;
        if (picture.pictureBounds) {
            low = (*picture.pictureBounds)[0];
            high = (*picture.pictureBounds)[1];
            fill = kPictureFill;
            least = kLeastPictureSpan;
        }
        const glm::vec2 span = high - low;
        center_ = (low + high) * 0.5f;
        scale_ = std::min(rect.size.x, rect.size.y) * fill / std::max({span.x, span.y, least});
    }

    glm::vec2 operator()(glm::vec2 world) const {
        const glm::vec2 offset = (world - center_) * scale_;
        return frameCenter_ + glm::vec2(offset.x, -offset.y);
    }

private:
    glm::vec2 frameCenter_;
    glm::vec2 center_{0.0f};
    float scale_ = 1.0f;
};

} // namespace

void StrokePicture::draw(plat::Canvas& canvas) const {
    const plat::UiElement* area = frame.get();
    if (area == nullptr || picture.stroke.empty()) {
        return;
    }
    const plat::UiRect rect = area->screenRect();
    const float side = std::min(rect.size.x, rect.size.y);
    const Fit place(picture, rect);
    if (!picture.pictureBounds) {
        canvas.drawRect(rect.center(), rect.size, 0.0f, kGround);
    }
    std::vector<glm::vec2> line;
    for (const glm::vec2 p : picture.stroke) {
        line.push_back(place(p));
    }
    canvas.drawPolyline(line, side * kLine, picture.color);
    for (const glm::vec2 p : picture.points) {
        canvas.drawDisc(place(p), side * kDotRadius, 0.0f, glm::two_pi<float>(), kDot);
    }
}

} // namespace Kyrron
