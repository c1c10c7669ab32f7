#pragma once
// A UI element filled with a colour, or showing a sprite tinted by it, stretched over its rect.
// With a `border`, the sprite is cut into nine parts: its corners keep their size, its edges
// stretch along one axis and its middle along both, so one rounded frame serves any size.
#include "platform/render/Sprite.h"
#include "platform/ui/UiElement.h"

#include <memory>

namespace plat {

class UiImage : public Clonable<UiImage, UiElement> {
public:
    Color color;
    std::shared_ptr<const Sprite> sprite;
    // Sprite pixels at each edge that are drawn one design pixel each; 0 stretches the whole
    // sprite. A rect smaller than two borders shrinks the edges to fit.
    int border = 0;

    void draw(Canvas& canvas) const override;

private:
    void drawSliced(Canvas& canvas, const UiRect& rect) const;
};

} // namespace plat
