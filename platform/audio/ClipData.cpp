#include "platform/audio/ClipData.h"

#include "platform/engine/DebugLog.h"

#include <vorbis/vorbisfile.h>

#include <string>

namespace plat {

namespace {

std::string vorbisProblem(int code) {
    switch (code) {
    case OV_EREAD: return "cannot be read";
    case OV_ENOTVORBIS: return "is not Ogg Vorbis audio";
    case OV_EVERSION: return "has an unsupported Vorbis version";
    case OV_EBADHEADER: return "has a broken Vorbis header";
    default: return "cannot be decoded (error " + std::to_string(code) + ")";
    }
}

// Closes the decoder on every path out.
class VorbisFile {
public:
    explicit VorbisFile(const std::filesystem::path& file) : status_(ov_fopen(file.c_str(), &vf_)) {}
    ~VorbisFile() {
        if (status_ == 0) {
            ov_clear(&vf_);
        }
    }
    VorbisFile(const VorbisFile&) = delete;
    VorbisFile& operator=(const VorbisFile&) = delete;

    int status() const { return status_; }
    OggVorbis_File* get() { return &vf_; }

private:
    OggVorbis_File vf_{};
    int status_;
};

} // namespace

std::shared_ptr<ClipData> ClipData::open(const std::filesystem::path& file) {
    std::error_code error;
    if (!std::filesystem::is_regular_file(file, error)) {
        throw ClipError(file.string() + ": no such sound file");
    }
    VorbisFile vorbis(file);
    if (vorbis.status() != 0) {
        throw ClipError(file.string() + ": " + vorbisProblem(vorbis.status()));
    }
    const vorbis_info* info = ov_info(vorbis.get(), -1);
    const ogg_int64_t frames = ov_pcm_total(vorbis.get(), -1);
    if (info == nullptr || info->channels < 1 || info->rate < 1 || frames <= 0) {
        throw ClipError(file.string() + ": holds no audio");
    }
    std::shared_ptr<ClipData> data(new ClipData());
    data->file_ = file;
    data->channels_ = info->channels;
    data->rate_ = static_cast<int>(info->rate);
    data->length_ = static_cast<double>(frames) / static_cast<double>(info->rate);
    return data;
}

bool ClipData::load() {
    if (loaded_) {
        return true;
    }
    VorbisFile vorbis(file_);
    if (vorbis.status() != 0) {
        DebugLog::instance().line("Audio: " + file_.string() + " " + vorbisProblem(vorbis.status()) +
                                  "; it plays as silence");
        return false;
    }
    std::vector<std::int16_t> decoded;
    decoded.reserve(static_cast<std::size_t>(length_ * rate_ * channels_) + 16);
    char buffer[8192];
    int section = 0;
    for (;;) {
        // Little-endian, 16-bit, signed: the layout the backends expect.
        const long got = ov_read(vorbis.get(), buffer, sizeof buffer, 0, 2, 1, &section);
        if (got == 0) {
            break;
        }
        if (got < 0) {
            // A damaged page: skip it, as players do, rather than lose the whole clip.
            continue;
        }
        const auto* samples = reinterpret_cast<const std::int16_t*>(buffer);
        decoded.insert(decoded.end(), samples, samples + got / 2);
    }
    samples_ = std::move(decoded);
    loaded_ = true;
    return true;
}

} // namespace plat
