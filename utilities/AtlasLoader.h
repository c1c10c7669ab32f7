#pragma once
// The sprites of sprite sheets by name. Missing sheets and names are logged, not raised, and
// leave the loader usable; loading a name that is already in the table is an error.
#include "platform/render/Sprite.h"

#include <map>
#include <memory>
#include <string>

class AtlasLoader {
public:
    std::map<std::string, std::shared_ptr<plat::Sprite>> spriteDic;

    AtlasLoader() = default;
    explicit AtlasLoader(const std::string& spriteBaseName);

    // Adds every sprite of the sheet at the resource path under its own name, in sheet order.
    // A sheet that is not there is logged and changes nothing. A name already in the table raises
    // std::invalid_argument, the sprites before it staying added; a broken sheet raises
    // plat::ContentError.
    void loadSprite(const std::string& spriteBaseName);
    // nullptr, and an error logged, for a name not in the table.
    std::shared_ptr<plat::Sprite> getAtlas(const std::string& atlasName) const;
    int atlasCount() const;
};
