#pragma once
// The sprites of one sprite sheet, a picture cut into named rectangles. The sheet at resource path
// "atlases/shapes" is <content>/atlases/shapes.png with <content>/atlases/shapes.json beside it:
//   {"pixelsPerUnit": 100,   (optional, 100 by default)
//    "sprites": [{"name": "disc", "x": 0, "y": 0, "width": 64, "height": 64}, ...]}
// Rectangles are in picture pixels, origin top-left.
#include "platform/render/Sprite.h"

#include <memory>
#include <string_view>
#include <vector>

namespace plat {

class Renderer;

class SpriteSheet {
public:
    // The sheet's sprites in file order. None when there is no sheet at the path, also for a
    // path that leaves the content folder. A sheet whose description is broken, whose picture
    // cannot be read or whose rectangle leaves the picture is a ContentError naming the file
    // and the entry.
    static std::vector<std::shared_ptr<Sprite>> loadAll(Renderer& renderer, std::string_view path);
    // The same through the current world's renderer.
    static std::vector<std::shared_ptr<Sprite>> loadAll(std::string_view path);
};

} // namespace plat
