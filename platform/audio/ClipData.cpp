/*
 * Turns Ogg Vorbis files into clip data in two stages. Opening checks the file and keeps its
 * channels, rate and length; loading opens it again by the kept path and decodes the samples. Both
 * go through a wrapper that holds the whole file in memory and feeds libvorbisfile through
 * callbacks. Opening reports trouble by throwing ClipError, while loading logs a line and returns
 * false when the file is unreadable or rejected.
 */
#include "platform/audio/ClipData.h"

#include "platform/engine/ContentFile.h"
#include "platform/engine/DebugLog.h"

#include <vorbis/vorbisfile.h>

#include <algorithm>
#include <cstdio>
#include <cstring>
#include <optional>
#include <string>

namespace plat {

namespace {

std::string vorbisProblem(int code) {
    switch (code) {
    case OV_EREAD:
        return "cannot be read";
    case OV_ENOTVORBIS:
        return "is not Ogg Vorbis audio";
    case OV_EVERSION:
        return "has an unsupported Vorbis version";
    case OV_EBADHEADER:
        return "has a broken Vorbis header";
    default:
        return "cannot be decoded (error " + std::to_string(code) + ")";
    }
}

// The decoder reads the file's bytes from memory: they come through the one reading path of
// content files, so a pipe or a huge file in a clip's place is refused before decoding.
struct MemoryStream {
    const std::string& bytes;
    std::size_t at = 0;

    static std::size_t read(void* into, std::size_t size, std::size_t count, void* self) {
        auto& stream = *static_cast<MemoryStream*>(self);
        const std::size_t wanted = size * count;
        // Seeking keeps the position within the size, so the subtraction cannot wrap; at the end
        // it gives 0 bytes, which the decoder takes as end of file.
        const std::size_t given = std::min(wanted, stream.bytes.size() - stream.at);
        std::memcpy(into, stream.bytes.data() + stream.at, given);
        stream.at += given;
        return size == 0 ? 0 : given / size;
    }
    static int seek(void* self, ogg_int64_t offset, int whence) {
        auto& stream = *static_cast<MemoryStream*>(self);
        const ogg_int64_t base = whence == SEEK_SET   ? 0
                                 : whence == SEEK_CUR ? static_cast<ogg_int64_t>(stream.at)
                                                      : static_cast<ogg_int64_t>(stream.bytes.size());
        const ogg_int64_t target = base + offset;
        // The end itself is a valid target: for 100 bytes, SEEK_END with offset 0 gives 100, while
        // 101 is refused.
        if (target < 0 || target > static_cast<ogg_int64_t>(stream.bytes.size())) {
            return -1;
        }
        stream.at = static_cast<std::size_t>(target);
        return 0;
    }
    static long tell(void* self) { return static_cast<long>(static_cast<MemoryStream*>(self)->at); }
};

// Closes the decoder on every path out.
class VorbisFile {
public:
    explicit VorbisFile(const std::filesystem::path& file)
        : bytes_(ContentFile::read(file, ContentFile::kSoundBytes)), stream_{bytes_},
          status_(ov_open_callbacks(
              &stream_, &vf_, nullptr, 0,
              ov_callbacks{MemoryStream::read, MemoryStream::seek, nullptr, MemoryStream::tell})) {}
    ~VorbisFile() {
        // After a failed open the library has already released its own state, so there is nothing
        // to clear.
        if (status_ == 0) {
            ov_clear(&vf_);
        }
    }
    VorbisFile(const VorbisFile&) = delete;
    VorbisFile& operator=(const VorbisFile&) = delete;

    int status() const { return status_; }
    OggVorbis_File* get() { return &vf_; }
    std::size_t bytes() const { return bytes_.size(); }

private:
    // Members are built in this order: the stream refers to the bytes, and status_ comes last
    // because its initialiser opens the decoder into vf_, which must already be zeroed.
    std::string bytes_;
    MemoryStream stream_;
    OggVorbis_File vf_{};
    int status_;
};

} // namespace

std::shared_ptr<ClipData> ClipData::open(const std::filesystem::path& file) {
    std::error_code error;
    if (!std::filesystem::exists(file, error)) {
        throw ClipError(file.string() + ": no such sound file");
    }
    // The optional lets the reading happen inside the try while the decoder outlives it; emplace
    // builds it in place, since it can be neither copied nor moved.
    std::optional<VorbisFile> opened;
    try {
        opened.emplace(file);
    } catch (const ContentError& unreadable) {
        throw ClipError(unreadable.what());
    }
    VorbisFile& vorbis = *opened;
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
    // Length in seconds: 88200 frames at 44100 Hz give 2.0, whatever the channel count.
    data->length_ = static_cast<double>(frames) / static_cast<double>(info->rate);
    return data;
}

bool ClipData::load() {
    if (loaded_) {
        return true;
    }
    std::optional<VorbisFile> opened;
    try {
        opened.emplace(file_);
    } catch (const ContentError& unreadable) {
        DebugLog::instance().line(std::string("Audio: ") + unreadable.what() + "; it plays as silence");
        return false;
    }
    VorbisFile& vorbis = *opened;
    if (vorbis.status() != 0) {
        DebugLog::instance().line("Audio: " + file_.string() + " " + vorbisProblem(vorbis.status()) +
                                  "; it plays as silence");
        return false;
    }
    std::vector<std::int16_t> decoded;
    // The header's length is the file's own word; the room kept for it stays in proportion to the
    // file's size (compressed audio is rarely a twentieth of its samples).
    const double claimed = length_ * rate_ * channels_;
    // Counted in samples, not bytes: 2 s of 44100 Hz stereo claims 176400, but a 5000-byte file
    // caps that at 100000. The vector still grows if more is decoded.
    decoded.reserve(static_cast<std::size_t>(std::min(claimed, 20.0 * double(vorbis.bytes()))) + 16);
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
        // The decoder returns a byte count and a sample takes two bytes, so 4096 bytes add 2048
        // samples.
        decoded.insert(decoded.end(), samples, samples + got / 2);
    }
    // Set only once decoding has reached the end, so a failed open above leaves the clip unloaded
    // and the next call tries again.
    samples_ = std::move(decoded);
    loaded_ = true;
    return true;
}

} // namespace plat
