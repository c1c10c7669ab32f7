#pragma once
// Holds the data directory for one game process. Two processes on one directory would fight over
// its stores (each commit of one would stall or fail the other), so the second is told so at once.
// A directory that cannot hold a lock at all (read-only, full, gone) is no second process: the game
// plays on there without the lock, its progress in memory until the stores take writes; the lock is
// taken as soon as the directory gives it, before anything is written there.
#include <filesystem>
#include <optional>
#include <string>
#include <variant>

namespace app {

class DataDirLock {
public:
    // The lock on `dataDir`, or the message that another process holds it (and which one). A lock
    // that the directory itself cannot give comes back unheld, with the reason in notice().
    static std::variant<DataDirLock, std::string> acquire(const std::filesystem::path& dataDir);

    bool held() const { return fd_ >= 0; }
    // Takes the lock that the directory could not give before, if it gives it now. Nothing when this
    // process may write there (the lock is held, or still cannot be had because of the directory), or
    // the message that another process took it meanwhile.
    std::optional<std::string> retake();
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
    DataDirLock(std::filesystem::path dataDir, int fd, std::string notice)
        : dataDir_(std::move(dataDir)), fd_(fd), notice_(std::move(notice)) {}
    std::filesystem::path dataDir_;
    int fd_ = -1;
    std::string notice_;
    // Another process was found holding the lock, and the log said so.
    bool holderSaid_ = false;
};

} // namespace app
