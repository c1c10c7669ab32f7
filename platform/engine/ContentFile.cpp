/*
 * Turns a path into bytes or a JSON value, with failures raised as ContentError messages that
 * start with the file's name. The read opens first and then inspects the open descriptor, so its
 * type and size checks apply to the very file whose bytes follow. JSON text goes through the
 * library's event parser into JsonCheck, which forwards accepted events to a DOM builder and
 * answers false to stop. The reason for a stop waits in its problem field until parseJson throws
 * it.
 */
#include "platform/engine/ContentFile.h"

#include "platform/engine/DataFile.h"
#include "platform/engine/Excerpt.h"

#include <cerrno>
#include <cstring>
#include <fcntl.h>
#include <optional>
#include <sys/stat.h>
#include <unistd.h>
#include <vector>

namespace plat {

namespace {

// nlohmann/json's id for a number that does not fit a double ("1e400").
constexpr int kNumberOverflow = 406;

// Closes the descriptor on every way out of the read, the throws included.
struct OpenFile {
    int fd;
    ~OpenFile() { ::close(fd); }
};

// Builds the document in the same walk that checks it (one pass, so a large catalogue is read
// once), keeping the path of the entry it is in ("points[2]", "marker.radius"), and stops at the
// first entry nested too deep or the first number out of range, before anything deeper is built.
class JsonCheck {
public:
    using json = nlohmann::json;

    // The builder writes straight into the caller's value, which must outlive this object. With
    // false it raises no parse exceptions of its own; failures are told through problem.
    explicit JsonCheck(json& result) : dom_(result, false) {}

    std::optional<std::string> problem;

    bool null() { return value() && dom_.null(); }
    bool boolean(bool v) { return value() && dom_.boolean(v); }
    bool number_integer(json::number_integer_t v) { return value() && dom_.number_integer(v); }
    bool number_unsigned(json::number_unsigned_t v) { return value() && dom_.number_unsigned(v); }
    bool number_float(json::number_float_t v, const json::string_t& text) {
        return value() && dom_.number_float(v, text);
    }
    bool string(json::string_t& v) { return value() && dom_.string(v); }
    bool binary(json::binary_t& v) { return value() && dom_.binary(v); }
    bool start_object(std::size_t n) { return open(false) && dom_.start_object(n); }
    bool key(json::string_t& name) {
        // Remembered before the member's value arrives, so an error inside that value can name it.
        // A key comes only inside an object, so a frame is there.
        frames_.back().key = name;
        return dom_.key(name);
    }
    bool end_object() { return close() && dom_.end_object(); }
    bool start_array(std::size_t n) { return open(true) && dom_.start_array(n); }
    bool end_array() { return close() && dom_.end_array(); }
    bool parse_error(std::size_t, const std::string& token, const nlohmann::detail::exception& error) {
        // The parser reports an overflowing number here instead of through number_float, before
        // value() has counted it, so at() still points at that number.
        problem = error.id == kNumberOverflow
                      ? at() + "the number " + token + " is beyond the range of a number"
                      : "not valid JSON (" + std::string(error.what()) + ")";
        return false;
    }

private:
    // One open array or object. For an array, index counts the finished elements, which makes it
    // the position of the one being read; for an object, key is the latest member name.
    struct Frame {
        bool array;
        std::size_t index = 0;
        std::string key;
    };

    // Counts a finished value in the array around it. In [1, 2, 1e400] two calls leave index at 2,
    // so the error names entry '[2]'. Always true, so it can lead the && chains.
    bool value() {
        if (!frames_.empty() && frames_.back().array) {
            ++frames_.back().index;
        }
        return true;
    }
    bool open(bool array) {
        // Tested before the push: 64 open containers are accepted and the 65th is refused, while
        // the path still ends at the entry that would hold it.
        if (frames_.size() >= static_cast<std::size_t>(ContentFile::kJsonDepth)) {
            problem = at() + "nested more than " + std::to_string(ContentFile::kJsonDepth) + " levels deep";
            return false;
        }
        frames_.push_back({array, 0, {}});
        return true;
    }
    bool close() {
        frames_.pop_back();
        // A closed container is itself one element of its parent, so the parent's index moves on
        // only now, after everything inside was reported under the old one.
        return value();
    }
    // "entry 'points[2]': ", or nothing at the top.
    std::string at() const {
        std::string path;
        for (const Frame& frame : frames_) {
            if (frame.array) {
                path += "[" + std::to_string(frame.index) + "]";
            } else if (!frame.key.empty()) {
                // The dot goes only between parts: marker, then radius gives "marker.radius", with
                // none in front of the first name.
                path += (path.empty() ? "" : ".") + frame.key;
            }
        }
        return path.empty() ? std::string() : "entry '" + Excerpt::of(path) + "': ";
    }

    std::vector<Frame> frames_;
    nlohmann::detail::json_sax_dom_parser<json> dom_;
};

} // namespace

std::string ContentFile::read(const std::filesystem::path& file, std::size_t maxBytes) {
    const std::string name = file.string();
    // Non-blocking, so that a pipe in the file's place is refused instead of waited on.
    const int fd = ::open(file.c_str(), O_RDONLY | O_NONBLOCK | O_CLOEXEC);
    if (fd < 0) {
        throw ContentError(name + ": cannot be opened (" + std::strerror(errno) + ")");
    }
    // Taken over only after the open succeeded, so close never sees a negative descriptor.
    const OpenFile open{fd};
    struct stat info {};
    if (::fstat(fd, &info) != 0) {
        throw ContentError(name + ": cannot be read (" + std::strerror(errno) + ")");
    }
    if (!S_ISREG(info.st_mode)) {
        throw ContentError(name + ": is " + DataFile::kindOf(info.st_mode) + ", not a file");
    }
    const ContentError tooLarge(name + ": is larger than the " + std::to_string(maxBytes) +
                                " bytes a file of its kind may have");
    // Comes before the reserve below, so the size on disk cannot ask for more memory than the cap.
    if (static_cast<std::uintmax_t>(info.st_size) > maxBytes) {
        throw tooLarge;
    }
    std::string bytes;
    bytes.reserve(static_cast<std::size_t>(info.st_size));
    // The cap holds also for a file that grows while it is read.
    for (char chunk[1 << 16];;) {
        const ssize_t got = ::read(fd, chunk, sizeof chunk);
        // A signal interrupted the read before any data came; trying again loses nothing.
        if (got < 0 && errno == EINTR) {
            continue;
        }
        if (got < 0) {
            throw ContentError(name + ": cannot be read (" + std::strerror(errno) + ")");
        }
        if (got == 0) {
            return bytes;
        }
        // Checked before appending, so the result never exceeds maxBytes; a file of exactly
        // maxBytes passes.
        if (bytes.size() + static_cast<std::size_t>(got) > maxBytes) {
            throw tooLarge;
        }
        bytes.append(chunk, static_cast<std::size_t>(got));
    }
}

void ContentFile::checkWritable(const std::filesystem::path& file) {
    struct stat info {};
    // A name that cannot be examined, a missing one included, passes: only something that exists
    // and is not a regular file is refused.
    if (::stat(file.c_str(), &info) == 0 && !S_ISREG(info.st_mode)) {
        throw ContentError(file.string() + ": is " + DataFile::kindOf(info.st_mode) + ", not a file");
    }
}

nlohmann::json ContentFile::readJson(const std::filesystem::path& file, std::size_t maxBytes) {
    return parseJson(read(file, maxBytes), file.string());
}

nlohmann::json ContentFile::parseJson(std::string_view text, const std::string& file) {
    nlohmann::json result;
    JsonCheck check(result);
    // A false result covers both a syntax error and a stop asked for by the checker; result may
    // then be half built, and the throw discards it.
    if (!nlohmann::json::sax_parse(text, &check) || check.problem) {
        throw ContentError(file + ": " + check.problem.value_or("not valid JSON"));
    }
    return result;
}

} // namespace plat
