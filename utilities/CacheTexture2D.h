#pragma once
// Textures kept in the order they were added and found by name.
#include "platform/render/Texture.h"

#include <memory>
#include <string_view>
#include <vector>

class CacheTexture2D {
public:
    CacheTexture2D() = default;

    // Appends the texture, also when one of its name is there already; an empty one is not kept.
    void addTexture(std::shared_ptr<plat::Texture> pTexture);
    // The first texture added under the name; nullptr when none has it.
    std::shared_ptr<plat::Texture> getTextureByName(std::string_view pName) const;

private:
    std::vector<std::shared_ptr<plat::Texture>> _cacheTexture;
};
