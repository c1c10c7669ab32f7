/*
 * Opens the font once per pixel size and keeps it until the cache is destroyed. The opened sizes
 * all read from the one buffer in bytes_, which must stay unchanged while they live. A failure
 * gives nullptr, and only the first is logged.
 */
#include "platform/render/FontCache.h"

#include "platform/engine/ContentFile.h"
#include "platform/engine/DebugLog.h"

#include <fmt/format.h>

#include <utility>

namespace plat {

FontCache::FontCache(std::filesystem::path fontFile) : file_(std::move(fontFile)), ready_(TTF_Init() == 0) {}

FontCache::~FontCache() {
    // Fonts are closed before SDL_ttf shuts down, and while bytes_ still exists, since members are
    // destroyed after this body.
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
    if (!ready_) {
        report(TTF_GetError());
        return nullptr;
    }
    if (!readFile()) {
        return nullptr;
    }
    // The 1 makes SDL_ttf close the stream with the font; the bytes stay ours.
    TTF_Font* opened =
        TTF_OpenFontRW(SDL_RWFromConstMem(bytes_->data(), static_cast<int>(bytes_->size())), 1, pixelSize);
    if (opened == nullptr) {
        report(TTF_GetError());
        return nullptr;
    }
    fonts_.emplace(pixelSize, opened);
    return opened;
}

bool FontCache::readFile() {
    // A file that failed to read is not tried again on later frames.
    if (bytes_ || reported_) {
        return bytes_.has_value();
    }
    try {
        bytes_ = ContentFile::read(file_, ContentFile::kFontBytes);
    } catch (const ContentError& error) {
        report(error.what());
    }
    return bytes_.has_value();
}

void FontCache::report(const std::string& reason) {
    if (!std::exchange(reported_, true)) {
        logLine(fmt::format("Cannot load font '{}': {}", file_.string(), reason));
    }
}

} // namespace plat
