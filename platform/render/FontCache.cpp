#include "platform/render/FontCache.h"

#include "platform/engine/DebugLog.h"

#include <fmt/format.h>

namespace plat {

FontCache::FontCache(std::filesystem::path fontFile) : file_(std::move(fontFile)), ready_(TTF_Init() == 0) {}

FontCache::~FontCache() {
    for (auto& [size, font] : fonts_) {
        TTF_CloseFont(font);
    }
    if (ready_) {
        TTF_Quit();
    }
}

TTF_Font* FontCache::font(int pixelSize) {
    if (auto it = fonts_.find(pixelSize); it != fonts_.end()) {
        return it->second;
    }
    TTF_Font* opened = ready_ ? TTF_OpenFont(file_.c_str(), pixelSize) : nullptr;
    if (opened == nullptr) {
        if (!reported_) {
            logLine(fmt::format("Cannot load font '{}': {}", file_.string(), TTF_GetError()));
            reported_ = true;
        }
        return nullptr;
    }
    fonts_.emplace(pixelSize, opened);
    return opened;
}

} // namespace plat
