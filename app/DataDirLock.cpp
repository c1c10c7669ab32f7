#include "app/DataDirLock.h"

#include <cerrno>
#include <cstring>
#include <fcntl.h>
#include <string_view>
#include <sys/file.h>
#include <unistd.h>
#include <utility>

namespace app {

namespace {

// The holder writes its process id into the file; it is only there to be shown.
std::string holderOf(int fd) {
    char text[32] = {};
    const ssize_t read = ::pread(fd, text, sizeof text - 1, 0);
    const std::string_view id(text, read > 0 ? static_cast<std::size_t>(read) : 0);
    return id.empty() ? std::string("another kyrron process")
                      : "another kyrron process (pid " + std::string(id) + ")";
}

} // namespace

std::variant<DataDirLock, std::string> DataDirLock::acquire(const std::filesystem::path& dataDir) {
    const std::filesystem::path file = dataDir / kFileName;
    // The lock lives with the open file, so a killed process never leaves it held.
    const int fd = ::open(file.c_str(), O_RDWR | O_CREAT | O_CLOEXEC, 0644);
    if (fd < 0) {
        return "cannot lock the data directory " + dataDir.string() + " (" + file.string() + ": " +
               std::strerror(errno) + ")";
    }
    if (::flock(fd, LOCK_EX | LOCK_NB) != 0) {
        const int error = errno;
        std::string message =
            error == EWOULDBLOCK
                ? "the data directory " + dataDir.string() + " is in use by " + holderOf(fd) +
                      "; close that game or give this one another --data-dir"
                : "cannot lock the data directory " + dataDir.string() + ": " + std::strerror(error);
        ::close(fd);
        return message;
    }
    const std::string pid = std::to_string(::getpid());
    // Failing to write it only leaves the id out of a later message; the lock holds either way.
    [[maybe_unused]] const bool shown =
        ::ftruncate(fd, 0) == 0 && ::pwrite(fd, pid.data(), pid.size(), 0) >= 0;
    return DataDirLock(fd);
}

DataDirLock::DataDirLock(DataDirLock&& other) noexcept : fd_(std::exchange(other.fd_, -1)) {}

DataDirLock& DataDirLock::operator=(DataDirLock&& other) noexcept {
    if (this != &other) {
        if (fd_ >= 0) {
            ::close(fd_);
        }
        fd_ = std::exchange(other.fd_, -1);
    }
    return *this;
}

DataDirLock::~DataDirLock() {
    if (fd_ >= 0) {
        ::close(fd_);
    }
}

} // namespace app
