#pragma once
// Opens each sound file of the content folder once and hands out clips that share its data.
#include "platform/audio/AudioClip.h"

#include <filesystem>
#include <map>
#include <memory>
#include <string>

namespace plat {

class ClipLibrary {
public:
    explicit ClipLibrary(std::filesystem::path contentDir) : contentDir_(std::move(contentDir)) {}

    // The clip of `path` (below the content folder); throws ClipError when the file is missing
    // or cannot be decoded.
    AudioClip get(const std::string& path);

private:
    std::filesystem::path contentDir_;
    std::map<std::string, std::shared_ptr<ClipData>> opened_;
};

} // namespace plat
