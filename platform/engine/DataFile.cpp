/*
 * Examines, renames and opens the names that data files are written under. Clearing a name asks
 * what stands there, picks an unused name beside it and renames; a failure comes back as text
 * rather than an exception, so the caller can carry on.
 */
#include "platform/engine/DataFile.h"

#include <cerrno>
#include <ctime>
#include <fcntl.h>
#include <fmt/chrono.h>
#include <fmt/format.h>
#include <sys/stat.h>
#include <system_error>
#include <unistd.h>

namespace plat {

namespace {

// Resolves to one second, so two calls can give the same text; asideName adds a counter for that.
std::string utcStamp() {
    return fmt::format("{:%Y%m%dT%H%M%SZ}", fmt::gmtime(std::time(nullptr)));
}

} // namespace

std::filesystem::path DataFile::withSuffix(const std::filesystem::path& file, std::string_view suffix) {
    std::filesystem::path result = file;
    // Extends the last name itself, where /= would add a path component.
    result += std::string(suffix);
    return result;
}

std::string DataFile::kindOf(unsigned mode) {
    if (S_ISDIR(mode)) {
        return "a directory";
    }
    if (S_ISFIFO(mode)) {
        return "a pipe";
    }
    if (S_ISCHR(mode) || S_ISBLK(mode)) {
        return "a device";
    }
    if (S_ISSOCK(mode)) {
        return "a socket";
    }
    // Also the answer for a regular file's mode, so callers test S_ISREG first.
    return "not a regular file";
}

std::optional<std::string> DataFile::unusableKind(const std::filesystem::path& file) {
    struct stat info {};
    // Follows symlinks, so a link to a regular file counts as usable. Failures other than a loop
    // give nothing and are left for the open to report.
    if (::stat(file.c_str(), &info) == 0) {
        return S_ISREG(info.st_mode) ? std::nullopt : std::optional(kindOf(info.st_mode));
    }
    // A dangling symlink is left alone: opening it creates the file it names, as a plain name would.
    if (errno == ELOOP) {
        return "a symlink loop";
    }
    return std::nullopt;
}

std::optional<std::string> DataFile::clear(const std::filesystem::path& file) {
    const std::optional<std::string> kind = unusableKind(file);
    if (!kind) {
        return std::nullopt;
    }
    const std::filesystem::path aside = asideName(file, "unusable");
    std::error_code error;
    // Renames a symlink itself, not what it leads to.
    std::filesystem::rename(file, aside, error);
    if (error) {
        return fmt::format("Data file {} is {} and cannot be set aside ({}): going on without it",
                           file.string(), *kind, error.message());
    }
    return fmt::format("Data file {} was {}: set aside as {}, a new file takes its place", file.string(),
                       *kind, aside.string());
}

std::filesystem::path DataFile::asideName(const std::filesystem::path& file, std::string_view tag) {
    const auto stem = withSuffix(file, fmt::format(".{}-{}", tag, utcStamp()));
    auto aside = stem;
    std::error_code error;
    for (int attempt = 2;
         std::filesystem::symlink_status(aside, error).type() != std::filesystem::file_type::not_found;
         ++attempt) {
        // Built from stem each time, so the third try ends in "-3", not "-2-3". Looking without
        // following links makes a dangling link count as taken.
        aside = withSuffix(stem, "-" + std::to_string(attempt));
    }
    return aside;
}

int DataFile::open(const std::filesystem::path& file, int flags) {
    // O_NONBLOCK serves the opening alone and is removed afterwards, so later writes wait as
    // usual. The 0644 matters only when flags create the file.
    const int fd = ::open(file.c_str(), flags | O_NONBLOCK | O_CLOEXEC, 0644);
    if (fd < 0) {
        return -1;
    }
    ::fcntl(fd, F_SETFL, ::fcntl(fd, F_GETFL) & ~O_NONBLOCK);
    return fd;
}

} // namespace plat
