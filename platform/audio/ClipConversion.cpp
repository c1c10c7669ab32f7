#include "platform/audio/ClipConversion.h"

#include <algorithm>
#include <array>
#include <cmath>

namespace plat {

ClipConversion::ClipConversion(std::shared_ptr<ClipData> data, Format to) : data_(std::move(data)), to_(to) {}

ClipConversion::~ClipConversion() {
    SDL_FreeAudioStream(stream_);
}

bool ClipConversion::advance(double seconds) {
    if (finished_) {
        return true;
    }
    if (!decoded_) {
        decoded_ = true;
        if (!decode()) {
            finish(false);
            return true;
        }
        // Decoding is a slice of its own.
        if (seconds != kWhole) {
            return false;
        }
    }
    const std::size_t total = data_->samples().size() / static_cast<std::size_t>(data_->channels());
    const std::size_t frames =
        seconds == kWhole ? total - fed_ : std::min(sliceFrames(seconds), total - fed_);
    if (!feed(frames)) {
        finish(false);
    } else if (fed_ == total) {
        finish(true);
    }
    return finished_;
}

bool ClipConversion::decode() {
    if (!data_->load() || data_->samples().empty() || data_->channels() <= 0) {
        return false;
    }
    stream_ = SDL_NewAudioStream(AUDIO_S16SYS, static_cast<Uint8>(data_->channels()), data_->rate(),
                                 to_.format, static_cast<Uint8>(to_.channels), to_.rate);
    if (stream_ == nullptr) {
        return false;
    }
    const auto frames = static_cast<std::int64_t>(data_->samples().size()) / data_->channels();
    expected_ = static_cast<std::size_t>(frames * to_.rate / data_->rate()) *
                static_cast<std::size_t>(to_.channels) * SDL_AUDIO_BITSIZE(to_.format) / 8;
    bytes_.reserve(expected_);
    return true;
}

// Hands `frames` more to the stream, then takes what came out.
bool ClipConversion::feed(std::size_t frames) {
    const auto channels = static_cast<std::size_t>(data_->channels());
    const std::int16_t* from = data_->samples().data() + fed_ * channels;
    const auto length = static_cast<int>(frames * channels * sizeof(std::int16_t));
    if (frames > 0 && SDL_AudioStreamPut(stream_, from, length) != 0) {
        return false;
    }
    fed_ += frames;
    if (fed_ * channels == data_->samples().size()) {
        // The resampler holds back the clip's last moments until it has seen what follows them:
        // silence, of which only what the clip's length covers is kept.
        const std::vector<std::int16_t> silence(channels * static_cast<std::size_t>(data_->rate() / 10));
        if (SDL_AudioStreamPut(stream_, silence.data(),
                               static_cast<int>(silence.size() * sizeof(std::int16_t))) != 0 ||
            SDL_AudioStreamFlush(stream_) != 0) {
            return false;
        }
    }
    // A fixed buffer between the stream and the result: growing the result by resize() would
    // first fill it with zeros, byte by byte, which costs more than the conversion itself.
    std::array<Uint8, 16384> taken{};
    for (;;) {
        const int got = SDL_AudioStreamGet(stream_, taken.data(), static_cast<int>(taken.size()));
        if (got < 0) {
            return false;
        }
        if (got == 0) {
            return true;
        }
        const auto kept = std::min(static_cast<std::size_t>(got), expected_ - bytes_.size());
        bytes_.insert(bytes_.end(), taken.begin(), taken.begin() + static_cast<std::ptrdiff_t>(kept));
    }
}

void ClipConversion::finish(bool succeeded) {
    SDL_FreeAudioStream(stream_);
    stream_ = nullptr;
    finished_ = true;
    succeeded_ = succeeded && !bytes_.empty();
    if (!succeeded_) {
        bytes_ = {};
    }
}

std::size_t ClipConversion::sliceFrames(double seconds) const {
    return static_cast<std::size_t>(std::max(1.0, std::round(seconds * data_->rate())));
}

} // namespace plat
