/*
 * Holds shared ownership of textures and finds them by a linear scan from the oldest, so empty
 * pointers are dropped on entry because the scan dereferences each element.
 */
#include "utilities/CacheTexture2D.h"

#include <algorithm>

void CacheTexture2D::addTexture(std::shared_ptr<plat::Texture> pTexture) {
    if (pTexture) {
        _cacheTexture.push_back(std::move(pTexture));
    }
}

std::shared_ptr<plat::Texture> CacheTexture2D::getTextureByName(std::string_view pName) const {
    const auto found = std::find_if(_cacheTexture.begin(), _cacheTexture.end(),
                                    [pName](const auto& texture) { return texture->name() == pName; });
    return found == _cacheTexture.end() ? nullptr : *found;
}
