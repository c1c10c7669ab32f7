#pragma once
// Holds the data directory for one game process. Two processes on one directory would fight over
// its stores (each commit of one would stall or fail the other), so the second is told so at once.
#include <filesystem>
#include <string>
#include <variant>

namespace app {

class DataDirLock {
public:
    // The lock on `dataDir` (which must exist), or a message saying why it cannot be had: another
    // process holds it (and which one), or the lock file cannot be made.
    static std::variant<DataDirLock, std::string> acquire(const std::filesystem::path& dataDir);

    DataDirLock(DataDirLock&& other) noexcept;
    DataDirLock& operator=(DataDirLock&& other) noexcept;
    DataDirLock(const DataDirLock&) = delete;
    DataDirLock& operator=(const DataDirLock&) = delete;
    ~DataDirLock();

    static constexpr const char* kFileName = "kyrron.lock";

private:
    explicit DataDirLock(int fd) : fd_(fd) {}
    int fd_ = -1;
};

} // namespace app
