#include "app/DataDirLock.h"

#include "platform/engine/DataFile.h"
#include "platform/engine/DebugLog.h"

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

// A folder that cannot be written still lets an existing lock file be opened for reading, and a
// read-only descriptor locks as well as any.
int openLockFile(const std::filesystem::path& file) {
    const int fd = plat::DataFile::open(file, O_RDWR | O_CREAT);
    if (fd >= 0 || (errno != EROFS && errno != EACCES && errno != EPERM && errno != ENOSPC)) {
        return fd;
    }
    return plat::DataFile::open(file, O_RDONLY);
}

std::string unheld(const std::filesystem::path& dataDir, const std::string& why) {
    return "The data directory " + dataDir.string() + " cannot be locked (" + why +
           "): playing on without the lock";
}

} // namespace

std::variant<DataDirLock, std::string> DataDirLock::acquire(const std::filesystem::path& dataDir) {
    const std::filesystem::path file = dataDir / kFileName;
    const std::string cleared = plat::DataFile::clear(file).value_or("");
    // The lock lives with the open file, so a killed process never leaves it held.
    const int fd = openLockFile(file);
    if (fd < 0) {
        return DataDirLock(dataDir, -1, unheld(dataDir, file.string() + ": " + std::strerror(errno)));
    }
    if (::flock(fd, LOCK_EX | LOCK_NB) != 0) {
        const int error = errno;
        const std::string holder = holderOf(fd);
        ::close(fd);
        if (error == EWOULDBLOCK) {
            return "the data directory " + dataDir.string() + " is in use by " + holder +
                   "; close that game or give this one another --data-dir";
        }
        return DataDirLock(dataDir, -1, unheld(dataDir, std::strerror(error)));
    }
    const std::string pid = std::to_string(::getpid());
    // Failing to write it only leaves the id out of a later message; the lock holds either way.
    [[maybe_unused]] const bool shown =
        ::ftruncate(fd, 0) == 0 && ::pwrite(fd, pid.data(), pid.size(), 0) >= 0;
    return DataDirLock(dataDir, fd, cleared);
}

std::optional<std::string> DataDirLock::retake() {
    if (held()) {
        return std::nullopt;
    }
    std::error_code ignored; // a directory that still cannot be made shows up as the lock not taken
    std::filesystem::create_directories(dataDir_, ignored);
    auto again = acquire(dataDir_);
    if (auto* holder = std::get_if<std::string>(&again)) {
        if (!std::exchange(holderSaid_, true)) {
            plat::logLine("Progress is kept in memory and not saved: " + *holder);
        }
        return std::move(*holder);
    }
    auto& lock = std::get<DataDirLock>(again);
    if (lock.held()) {
        plat::logLine("The data directory " + dataDir_.string() + " can be locked again: the lock is taken");
        if (!lock.notice().empty()) {
            plat::logLine(lock.notice());
        }
        *this = std::move(lock);
    }
    return std::nullopt;
}

DataDirLock::DataDirLock(DataDirLock&& other) noexcept
    : dataDir_(std::move(other.dataDir_)), fd_(std::exchange(other.fd_, -1)),
      notice_(std::move(other.notice_)), holderSaid_(other.holderSaid_) {}

DataDirLock& DataDirLock::operator=(DataDirLock&& other) noexcept {
    if (this != &other) {
        if (fd_ >= 0) {
            ::close(fd_);
        }
        dataDir_ = std::move(other.dataDir_);
        fd_ = std::exchange(other.fd_, -1);
        notice_ = std::move(other.notice_);
        holderSaid_ = other.holderSaid_;
    }
    return *this;
}

DataDirLock::~DataDirLock() {
    if (fd_ >= 0) {
        ::close(fd_);
    }
}

} // namespace app
