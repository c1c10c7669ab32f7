#pragma once
// One named sprite out of a sprite sheet.
#include "platform/render/Sprite.h"

#include <memory>
#include <string>

class ResourceExtension {
public:
    // The first sprite of the sheet at the resource path `atlas` called `spritename`. The sprite
    // must be there: a missing one (or sheet) raises std::out_of_range, a broken sheet
    // plat::ContentError.
    static std::shared_ptr<plat::Sprite> LoadAtlas(const std::string& atlas, const std::string& spritename);
};
