#pragma once
// The audio data behind a clip: what the file's header says (channels, rate, length) from the
// moment it is opened, and its decoded samples once loaded. Decoded once, shared by every clip
// handle and every source that plays it.
#include <cstdint>
#include <filesystem>
#include <memory>
#include <stdexcept>
#include <vector>

namespace plat {

// A sound file that cannot be used: the message names the file and what is wrong with it.
class ClipError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

class ClipData {
public:
    // Reads the header of an Ogg Vorbis file; throws ClipError when it is missing or undecodable.
    static std::shared_ptr<ClipData> open(const std::filesystem::path& file);

    const std::filesystem::path& file() const { return file_; }
    int channels() const { return channels_; }
    int rate() const { return rate_; }
    double length() const { return length_; }

    bool isLoaded() const { return loaded_; }
    // Decodes the samples if that has not happened yet. False when the file has gone bad since
    // it was opened; the clip then plays as silence.
    bool load();
    // Interleaved signed 16-bit samples; empty until loaded.
    const std::vector<std::int16_t>& samples() const { return samples_; }

private:
    ClipData() = default;

    std::filesystem::path file_;
    int channels_ = 0;
    int rate_ = 0;
    double length_ = 0.0;
    bool loaded_ = false;
    std::vector<std::int16_t> samples_;
};

} // namespace plat
