#pragma once
// Draws a line of text in the world, anchored at its object's position.
#include "platform/render/Renderable.h"

#include <string>

namespace plat {

class TextRenderer : public Clonable<TextRenderer, Renderable> {
public:
    std::string text;
    // Font size in world units before the object's vertical scale.
    float height = 0.5f;
    Color color;
    TextAlign align = TextAlign::Center;

    void draw(Canvas& canvas) const override;
};

} // namespace plat
