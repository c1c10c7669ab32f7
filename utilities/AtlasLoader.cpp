/*
 * Builds a name-to-sprite table from sprite sheets and answers lookups from it. Construction with
 * a base name runs the same load as a later call, so several sheets can share one table, and
 * lookups see whatever has been loaded so far.
 */
#include "utilities/AtlasLoader.h"

#include "platform/engine/DebugLog.h"
#include "platform/render/SpriteSheet.h"

#include <fmt/format.h>

#include <stdexcept>

AtlasLoader::AtlasLoader(const std::string& spriteBaseName) {
    loadSprite(spriteBaseName);
}

void AtlasLoader::loadSprite(const std::string& spriteBaseName) {
    const auto sprites = plat::SpriteSheet::loadAll(spriteBaseName);
    if (sprites.empty()) {
        plat::logLine("The Provided Base-Atlas Sprite `" + spriteBaseName + "` does not exist!");
        return;
    }
    for (const auto& sprite : sprites) {
        // try_emplace leaves an existing entry untouched, so the flag alone reveals a duplicate,
        // including one within the same sheet.
        if (!spriteDic.try_emplace(sprite->name(), sprite).second) {
            throw std::invalid_argument(
                fmt::format("AtlasLoader: a sprite named `{}` is already loaded", sprite->name()));
        }
    }
}

std::shared_ptr<plat::Sprite> AtlasLoader::getAtlas(const std::string& atlasName) const {
    const auto found = spriteDic.find(atlasName);
    if (found == spriteDic.end()) {
        plat::logLine("The Provided atlas `" + atlasName + "` does not exist!");
        return nullptr;
    }
    return found->second;
}

int AtlasLoader::atlasCount() const {
    return static_cast<int>(spriteDic.size());
}
