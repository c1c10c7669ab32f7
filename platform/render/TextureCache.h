#pragma once
// Textures read from PNG files, one per file: loading a path again shares the first texture.
#include "platform/render/Sprite.h"
#include "platform/render/Texture.h"

#include <filesystem>
#include <map>
#include <memory>

struct SDL_Renderer;

namespace plat {

class TextureCache {
public:
    // Relative paths are read below baseDir (the content directory).
    TextureCache(std::shared_ptr<SDL_Renderer> renderer, std::filesystem::path baseDir);

    // A file that cannot be read is logged ("Cannot load texture '<file>': <reason>") and gives
    // nullptr; it is tried again on the next load.
    std::shared_ptr<Texture> load(const std::filesystem::path& file);
    // The whole picture as one sprite; nullptr when the file cannot be read.
    std::shared_ptr<Sprite> loadSprite(const std::filesystem::path& file, float pixelsPerUnit = 100.0f);

    std::size_t size() const { return textures_.size(); }
    void clear() { textures_.clear(); }

private:
    std::shared_ptr<SDL_Renderer> renderer_;
    std::filesystem::path baseDir_;
    std::map<std::filesystem::path, std::shared_ptr<Texture>> textures_;
};

} // namespace plat
