#pragma once
// A handle to an audio asset: the path of its sound file below the content folder, and, once
// the clip library has opened the file, the shared audio data (length, load state, samples).
// An empty path is the missing clip.
#include "platform/audio/ClipData.h"

#include <filesystem>
#include <memory>
#include <string>

namespace plat {

class AudioClip {
public:
    AudioClip() = default;
    explicit AudioClip(std::string path, std::shared_ptr<ClipData> data = nullptr)
        : path_(std::move(path)), data_(std::move(data)) {}

    const std::string& path() const { return path_; }
    // The file name without folder and extension, the name objects playing it are given.
    std::string name() const { return std::filesystem::path(path_).stem().string(); }
    bool empty() const { return path_.empty(); }
    explicit operator bool() const { return !empty(); }

    // Seconds; 0 for a clip whose file was never opened.
    double length() const { return data_ ? data_->length() : 0.0; }
    bool isLoaded() const { return data_ && data_->isLoaded(); }
    // Decodes the audio data now, so that a later play does not wait for it.
    void loadAudioData() const {
        if (data_) {
            data_->load();
        }
    }
    const std::shared_ptr<ClipData>& data() const { return data_; }

    // The same file is the same clip, whichever handle names it.
    friend bool operator==(const AudioClip& a, const AudioClip& b) { return a.path_ == b.path_; }

private:
    std::string path_;
    std::shared_ptr<ClipData> data_;
};

} // namespace plat
