#pragma once
// A UI element filled with a colour, or showing a sprite tinted by it, stretched over its rect.
#include "platform/render/Sprite.h"
#include "platform/ui/UiElement.h"

#include <memory>

namespace plat {

class UiImage : public Clonable<UiImage, UiElement> {
  public:
    Color color;
    std::shared_ptr<const Sprite> sprite;

    void draw(Canvas& canvas) const override;
};

} // namespace plat
