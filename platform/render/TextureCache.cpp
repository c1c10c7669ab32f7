/*
 * Reads a picture into memory, decodes it with SDL_image, uploads it as a texture and keeps that
 * under its resolved path. The cache shares ownership of the renderer, so the textures it hands
 * out stay drawable at least as long as it lives.
 */
#include "platform/render/TextureCache.h"

#include "platform/engine/ContentFile.h"
#include "platform/engine/DebugLog.h"

#include <SDL.h>
#include <SDL_image.h>

#include <fmt/format.h>

namespace plat {

TextureCache::TextureCache(std::shared_ptr<SDL_Renderer> renderer, std::filesystem::path baseDir)
    : renderer_(std::move(renderer)), baseDir_(std::move(baseDir)) {}

std::shared_ptr<Texture> TextureCache::load(const std::filesystem::path& file) {
    // The key is the path as spelled, not normalised: "a/../b.png" and "b.png" get a texture each.
    const std::filesystem::path resolved = file.is_absolute() ? file : baseDir_ / file;
    if (auto it = textures_.find(resolved); it != textures_.end()) {
        return it->second;
    }
    std::string bytes;
    try {
        bytes = ContentFile::read(resolved, ContentFile::kPictureBytes);
    } catch (const ContentError& error) {
        logLine(fmt::format("Cannot load texture '{}': {}", resolved.string(), error.what()));
        return nullptr;
    }
    // The stream reads straight from bytes, which must therefore outlive the decoding. The final 1
    // makes SDL_image close the stream, also when decoding fails.
    std::unique_ptr<SDL_Surface, decltype(&SDL_FreeSurface)> surface(
        IMG_Load_RW(SDL_RWFromConstMem(bytes.data(), static_cast<int>(bytes.size())), 1), &SDL_FreeSurface);
    std::shared_ptr<Texture> texture;
    if (surface) {
        texture = Texture::fromSurface(renderer_, *surface, resolved.stem().string());
    }
    // Catches both a failed decode and a failed upload; SDL_image reports its errors through
    // SDL_GetError too.
    if (!texture) {
        logLine(fmt::format("Cannot load texture '{}': {}", resolved.string(), SDL_GetError()));
        return nullptr;
    }
    textures_.emplace(resolved, texture);
    return texture;
}

std::shared_ptr<Sprite> TextureCache::loadSprite(const std::filesystem::path& file, float pixelsPerUnit) {
    std::shared_ptr<Texture> texture = load(file);
    return texture ? Sprite::whole(std::move(texture), pixelsPerUnit) : nullptr;
}

} // namespace plat
