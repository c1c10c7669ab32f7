#pragma once
// Lines of text rendered once into a texture and reused while they are drawn. Setting a line
// with SDL_ttf costs far more than drawing its texture, and the same labels are drawn every
// frame, so each (size, text) is rendered once, white, and tinted when drawn. A line that has
// not been drawn for a while is dropped, so texts that change (a counter, a scrolled list)
// do not pile up.
#include <SDL.h>

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <unordered_map>

namespace plat {

class FontCache;

struct TextTexture {
    SDL_Texture* texture = nullptr;
    int width = 0;
    int height = 0;
};

class TextCache {
public:
    // Frames a line may go undrawn before its texture is dropped.
    static constexpr std::uint64_t kKeepFrames = 120;

    TextCache(SDL_Renderer* renderer, FontCache& fonts) : renderer_(renderer), fonts_(fonts) {}
    ~TextCache();
    TextCache(const TextCache&) = delete;
    TextCache& operator=(const TextCache&) = delete;

    // The white texture of the line at this pixel size; nullptr for an empty line, a font that
    // cannot be opened or a line SDL_ttf cannot set.
    const TextTexture* get(std::string_view text, int pixelSize);
    // Drops the lines that have not been drawn for kKeepFrames frames.
    void endFrame();

    std::size_t size() const { return lines_.size(); }
    // Textures rendered since the last endFrame().
    int madeThisFrame() const { return madeThisFrame_; }

private:
    struct Line {
        TextTexture picture;
        std::uint64_t lastDrawn = 0;
    };
    std::optional<TextTexture> render(std::string_view text, int pixelSize);
    static std::string keyOf(std::string_view text, int pixelSize);

    SDL_Renderer* renderer_;
    FontCache& fonts_;
    std::unordered_map<std::string, Line> lines_;
    std::uint64_t frame_ = 0;
    int madeThisFrame_ = 0;
};

} // namespace plat
