#pragma once
// The text font opened at each pixel size asked for. A font file that cannot be opened is
// reported once; text is then skipped rather than the frame failing.
#include <SDL_ttf.h>

#include <filesystem>
#include <map>
#include <optional>
#include <string>

namespace plat {

class FontCache {
public:
    explicit FontCache(std::filesystem::path fontFile);
    ~FontCache();
    FontCache(const FontCache&) = delete;
    FontCache& operator=(const FontCache&) = delete;

    // nullptr when the file cannot be opened ("Cannot load font '<file>': <reason>" is logged).
    TTF_Font* font(int pixelSize);

private:
    // The file is read once; the fonts opened from it read from these bytes as long as they live.
    bool readFile();
    void report(const std::string& reason);

    std::filesystem::path file_;
    std::optional<std::string> bytes_;
    std::map<int, TTF_Font*> fonts_;
    bool ready_ = false;
    bool reported_ = false;
};

} // namespace plat
