/*
 * Finds one sprite by name by loading the sheet's whole sprite list and scanning it in order.
 */
#include "utilities/ResourceExtension.h"

#include "platform/render/SpriteSheet.h"

#include <fmt/format.h>

#include <algorithm>
#include <stdexcept>

std::shared_ptr<plat::Sprite> ResourceExtension::LoadAtlas(const std::string& atlas,
                                                           const std::string& spritename) {
    const auto sprites = plat::SpriteSheet::loadAll(atlas);
    const auto found = std::find_if(sprites.begin(), sprites.end(), [&spritename](const auto& sprite) {
        return sprite->name() == spritename;
    });
    if (found == sprites.end()) {
        throw std::out_of_range(
            fmt::format("The sprite `{}` is not in the sprite sheet `{}`", spritename, atlas));
    }
    // The shared pointer handed back keeps the sprite alive once the local list is gone.
    return *found;
}
