/*
 * Turns a line of text and a pixel size into a white texture, found again by a string key made of
 * both. get() stamps the line with the current frame number, rendering it first when it is new.
 * endFrame(), meant to run once per frame, drops lines by that stamp and then moves the number on.
 * The textures are raw SDL handles that the cache owns.
 */
#include "platform/render/TextCache.h"

#include "platform/render/FontCache.h"

#include <fmt/format.h>

#include <memory>

namespace plat {

// SDL frees textures with their renderer, so the cache has to be destroyed before the renderer is.
TextCache::~TextCache() {
    for (auto& [key, line] : lines_) {
        SDL_DestroyTexture(line.picture.texture);
    }
}

std::string TextCache::keyOf(std::string_view text, int pixelSize) {
    // The size comes first and holds no colon, so two pairs cannot share a key: "12:3:4" is size
    // 12 with text "3:4".
    return fmt::format("{}:{}", pixelSize, text);
}

const TextTexture* TextCache::get(std::string_view text, int pixelSize) {
    if (text.empty()) {
        return nullptr;
    }
    const std::string key = keyOf(text, pixelSize);
    if (auto it = lines_.find(key); it != lines_.end()) {
        it->second.lastDrawn = frame_;
        return &it->second.picture;
    }
    const std::optional<TextTexture> made = render(text, pixelSize);
    // A failure is not stored, so the next call tries to render the line again.
    if (!made) {
        return nullptr;
    }
    ++madeThisFrame_;
    // Inserting into an unordered_map leaves its elements in place, so pointers handed out earlier
    // hold until endFrame() drops their line.
    return &lines_.emplace(key, Line{*made, frame_}).first->second.picture;
}

std::optional<TextTexture> TextCache::render(std::string_view text, int pixelSize) {
    TTF_Font* font = pixelSize < 1 ? nullptr : fonts_.font(pixelSize);
    if (font == nullptr) {
        return std::nullopt;
    }
    // SDL_ttf needs a terminated string, which a string_view does not promise.
    const std::string line(text);
    std::unique_ptr<SDL_Surface, decltype(&SDL_FreeSurface)> surface(
        TTF_RenderUTF8_Blended(font, line.c_str(), SDL_Color{255, 255, 255, 255}), &SDL_FreeSurface);
    if (!surface) {
        return std::nullopt;
    }
    SDL_Texture* texture = SDL_CreateTextureFromSurface(renderer_, surface.get());
    if (texture == nullptr) {
        return std::nullopt;
    }
    return TextTexture{texture, surface->w, surface->h};
}

void TextCache::endFrame() {
    std::erase_if(lines_, [this](const auto& entry) {
        // A line last drawn in frame 0 goes at the end of frame 120.
        const bool stale = frame_ - entry.second.lastDrawn >= kKeepFrames;
        if (stale) {
            SDL_DestroyTexture(entry.second.picture.texture);
        }
        return stale;
    });
    ++frame_;
    madeThisFrame_ = 0;
}

} // namespace plat
