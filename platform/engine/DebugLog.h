#pragma once
// The engine's debug log: plain text lines, written to stderr and/or a file and
// captured in memory (with the frame that wrote them) for tests.
#include <cstdint>
#include <filesystem>
#include <mutex>
#include <string>
#include <string_view>
#include <vector>

namespace plat {

struct LogEntry {
    std::uint64_t frame = 0;
    std::string text;
};

class DebugLog {
public:
    static DebugLog& instance();

    // Safe from any thread: SDK workers may log.
    void line(std::string_view text);

    void setEchoToStderr(bool echo);
    // Writes every following line to the file, emptied first; false (and no file, errno set) if it
    // cannot be opened. A pipe or device in its place is refused, never waited on.
    bool setFile(const std::filesystem::path& path);
    void closeFile();

    void setCapture(bool capture);
    std::vector<LogEntry> captured() const;
    std::vector<std::string> capturedLines() const;
    void clearCaptured();

    // The frame loop stamps captured lines with the frame being run.
    void setFrame(std::uint64_t frame);

private:
    DebugLog() = default;
    void closeFileLocked();
    void writeToFile(const std::string& text) const;
    mutable std::mutex mutex_;
    bool echo_ = true;
    bool capture_ = false;
    std::uint64_t frame_ = 0;
    int fd_ = -1;
    std::vector<LogEntry> captured_;
};

inline void logLine(std::string_view text) {
    DebugLog::instance().line(text);
}

} // namespace plat
