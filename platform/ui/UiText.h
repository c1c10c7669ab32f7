#pragma once
// A line of text in a UI element's rect: vertically centred, at the rect's left edge, centre or
// right edge as `align` says.
#include "platform/ui/UiElement.h"

#include <string>

namespace plat {

class UiText : public Clonable<UiText, UiElement> {
public:
    std::string text;
    // Design pixels.
    float fontSize = 36.0f;
    Color color;
    TextAlign align = TextAlign::Center;

    void draw(Canvas& canvas) const override;
};

} // namespace plat
