#pragma once
// A handle to an audio asset: the path of its sound file below the content folder. An empty
// path is the missing clip. Only names the asset; loading and playing belong to the sources.
#include <filesystem>
#include <string>

namespace plat {

class AudioClip {
public:
    AudioClip() = default;
    explicit AudioClip(std::string path) : path_(std::move(path)) {}

    const std::string& path() const { return path_; }
    // The file name without folder and extension, the name objects playing it are given.
    std::string name() const { return std::filesystem::path(path_).stem().string(); }
    bool empty() const { return path_.empty(); }
    explicit operator bool() const { return !empty(); }

    friend bool operator==(const AudioClip&, const AudioClip&) = default;

private:
    std::string path_;
};

} // namespace plat
