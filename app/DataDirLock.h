#pragma once
// Holds the data directory for one game process. Two processes on one directory would fight over
// its stores (each commit of one would stall or fail the other), so the second is told so at once.
// A directory that cannot hold a lock at all (read-only, full, gone) is no second process: the game
// plays on there without the lock, its progress in memory until the stores take writes.
#include <filesystem>
#include <string>
#include <variant>

namespace app {

class DataDirLock {
public:
    // The lock on `dataDir`, or the message that another process holds it (and which one). A lock
    // that the directory itself cannot give comes back unheld, with the reason in notice().
    static std::variant<DataDirLock, std::string> acquire(const std::filesystem::path& dataDir);

    bool held() const { return fd_ >= 0; }
    // The one log line about the lock: why it is not held, or what stood in its file's place and
    // was set aside. Empty when there is nothing to say.
    const std::string& notice() const { return notice_; }

    DataDirLock(DataDirLock&& other) noexcept;
    DataDirLock& operator=(DataDirLock&& other) noexcept;
    DataDirLock(const DataDirLock&) = delete;
    DataDirLock& operator=(const DataDirLock&) = delete;
    ~DataDirLock();

    static constexpr const char* kFileName = "kyrron.lock";

private:
    DataDirLock(int fd, std::string notice) : fd_(fd), notice_(std::move(notice)) {}
    int fd_ = -1;
    std::string notice_;
};

} // namespace app
