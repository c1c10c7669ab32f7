#pragma once
// A clip's decoded samples converted to the mixer's format (sample type, channels, rate), in slices
// of a given length of audio or whole, through one SDL audio stream: the resampler carries its
// state from slice to slice, so the slices join without a click. Where the mixer's rate is a whole
// multiple of the clip's, the result is the very samples of SDL's one-shot converter, sliced or
// whole; at other rates the stream's resampler slips by under a frame where its pieces join, which
// slices of a few hundredths of a second or more keep inaudible.
#include "platform/audio/ClipData.h"

#include <SDL_audio.h>

#include <cstddef>
#include <memory>
#include <vector>

namespace plat {

class ClipConversion {
public:
    struct Format {
        SDL_AudioFormat format;
        int channels;
        int rate;
    };
    // advance()'s length for all that is left at once.
    static constexpr double kWhole = 0.0;

    ClipConversion(std::shared_ptr<ClipData> data, Format to);
    ~ClipConversion();
    ClipConversion(const ClipConversion&) = delete;
    ClipConversion& operator=(const ClipConversion&) = delete;

    // Decodes the clip if it is not yet, or else converts about `seconds` more of it (all that is
    // left for kWhole). True once the conversion has ended, done or failed.
    bool advance(double seconds);
    bool finished() const { return finished_; }
    // False for a clip that would not decode or convert: it plays as silence.
    bool succeeded() const { return succeeded_; }
    // The converted samples, complete once finished.
    const std::vector<Uint8>& bytes() const { return bytes_; }

private:
    bool decode();
    bool feed(std::size_t frames);
    void finish(bool succeeded);
    std::size_t sliceFrames(double seconds) const;

    std::shared_ptr<ClipData> data_;
    Format to_;
    SDL_AudioStream* stream_ = nullptr;
    // Input frames handed to the stream so far.
    std::size_t fed_ = 0;
    // The result's length: as many frames as SDL's one-shot converter makes of the clip.
    std::size_t expected_ = 0;
    bool decoded_ = false;
    bool finished_ = false;
    bool succeeded_ = false;
    std::vector<Uint8> bytes_;
};

} // namespace plat
