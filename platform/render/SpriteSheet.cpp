/*
 * Loads a sheet in steps: check the resource path, parse the description, load the picture, then
 * cut one sprite per entry. A path that is no resource or has no description gives an empty list,
 * whereas a broken sheet raises an error. All sprites share one texture, which stays alive as long
 * as any of them holds it.
 */
#include "platform/render/SpriteSheet.h"

#include "platform/engine/ContentError.h"
#include "platform/engine/FieldReader.h"
#include "platform/engine/World.h"
#include "platform/render/Renderer.h"

#include <fmt/format.h>

#include <filesystem>
#include <optional>

namespace plat {
namespace {

namespace fs = std::filesystem;

// Resource paths name something inside the content folder; anything else is not a resource.
std::optional<fs::path> resourcePath(std::string_view path) {
    // Normalising first exposes paths that climb out: "a/../b" becomes "b" and passes, "a/../../b"
    // becomes "../b" and is refused. The empty check must precede the look at the first element.
    const fs::path relative = fs::path(path).lexically_normal();
    if (relative.empty() || relative.has_root_path() || *relative.begin() == "..") {
        return std::nullopt;
    }
    return relative;
}

SpriteRect readRect(const FieldReader& entry, const Texture& picture) {
    const SpriteRect rect{entry.get<int>("x"), entry.get<int>("y"), entry.get<int>("width"),
                          entry.get<int>("height")};
    if (rect.width <= 0 || rect.height <= 0) {
        entry.fail("", "width and height must be positive");
    }
    // Subtracting the size from the picture avoids the overflow that x + width could hit with huge
    // values. A 64-wide rectangle in a 256-wide picture may start at 192 at most.
    if (rect.x < 0 || rect.y < 0 || rect.x > picture.width() - rect.width ||
        rect.y > picture.height() - rect.height) {
        entry.fail("", fmt::format("lies outside the {} x {} picture", picture.width(), picture.height()));
    }
    return rect;
}

std::shared_ptr<Sprite> readSprite(const FieldReader& entry, const std::shared_ptr<Texture>& picture,
                                   float pixelsPerUnit) {
    std::string name = entry.get<std::string>("name");
    if (name.empty()) {
        entry.fail("name", "is empty");
    }
    return std::make_shared<Sprite>(picture, readRect(entry, *picture), pixelsPerUnit, std::move(name));
}

} // namespace

std::vector<std::shared_ptr<Sprite>> SpriteSheet::loadAll(Renderer& renderer, std::string_view path) {
    const std::optional<fs::path> relative = resourcePath(path);
    if (!relative) {
        return {};
    }
    const fs::path base = renderer.contentDir() / *relative;
    // Appending keeps dots in the name, so "shapes.v2" finds "shapes.v2.json"; replacing the
    // extension would lose ".v2".
    const std::string description = fs::path(base).concat(".json").string();
    if (!fs::is_regular_file(description)) {
        return {};
    }
    const nlohmann::json json = FieldReader::parseFile(description);
    const FieldReader sheet(json, description);
    const auto pixelsPerUnit = sheet.get<float>("pixelsPerUnit", 100.0f);
    // Written as a negation so that NaN is rejected too.
    if (!(pixelsPerUnit > 0.0f)) {
        sheet.fail("pixelsPerUnit", "must be positive");
    }
    const std::vector<FieldReader> entries = sheet.array("sprites");
    const fs::path pictureFile = fs::path(base).concat(".png");
    const std::shared_ptr<Texture> picture = renderer.textures().load(pictureFile);
    if (!picture) {
        throw ContentError(
            fmt::format("{}: its picture '{}' cannot be read", description, pictureFile.string()));
    }
    std::vector<std::shared_ptr<Sprite>> sprites;
    sprites.reserve(entries.size());
    for (const FieldReader& entry : entries) {
        sprites.push_back(readSprite(entry, picture, pixelsPerUnit));
    }
    return sprites;
}

std::vector<std::shared_ptr<Sprite>> SpriteSheet::loadAll(std::string_view path) {
    // For the sprite caches, which are made from a name alone and have no object to ask.
    return loadAll(World::current().require<Renderer>(), path);
}

} // namespace plat
