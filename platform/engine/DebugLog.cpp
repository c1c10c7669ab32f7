/*
 * Sends each line to up to three places: stderr, a file and an in-memory list. One mutex guards
 * the switches, descriptor, frame number and list, and is held for a whole line, so lines from
 * different threads do not mix and keep one order everywhere.
 */
#include "platform/engine/DebugLog.h"

#include "platform/engine/DataFile.h"

#include <cerrno>
#include <cstdio>
#include <fcntl.h>
#include <unistd.h>

namespace plat {

DebugLog& DebugLog::instance() {
    static DebugLog log;
    return log;
}

void DebugLog::line(std::string_view text) {
    std::lock_guard lock(mutex_);
    if (echo_) {
        std::fwrite(text.data(), 1, text.size(), stderr);
        std::fputc('\n', stderr);
    }
    if (fd_ >= 0) {
        writeToFile(std::string(text) + '\n');
    }
    if (capture_) {
        captured_.push_back({frame_, std::string(text)});
    }
}

void DebugLog::setEchoToStderr(bool echo) {
    std::lock_guard lock(mutex_);
    echo_ = echo;
}

bool DebugLog::setFile(const std::filesystem::path& path) {
    std::lock_guard lock(mutex_);
    // The old file goes first, so a failed open leaves no file, and errno is the one the open set.
    closeFileLocked();
    fd_ = DataFile::open(path, O_WRONLY | O_CREAT | O_TRUNC | O_APPEND);
    return fd_ >= 0;
}

void DebugLog::closeFile() {
    std::lock_guard lock(mutex_);
    closeFileLocked();
}

// The caller holds the mutex, which is not recursive: calling closeFile from setFile would
// deadlock. The -1 keeps a second close harmless.
void DebugLog::closeFileLocked() {
    if (fd_ >= 0) {
        ::close(fd_);
        fd_ = -1;
    }
}

// A line that does not reach the file (a full disk, a folder gone) is still on stderr when asked for
// and in the capture: the log never stops the game.
void DebugLog::writeToFile(const std::string& text) const {
    // A write may take only part: if 60 of 100 bytes go out, the next starts at byte 60.
    for (std::size_t done = 0; done < text.size();) {
        const ssize_t wrote = ::write(fd_, text.data() + done, text.size() - done);
        if (wrote < 0 && errno == EINTR) {
            continue;
        }
        if (wrote <= 0) {
            return;
        }
        done += static_cast<std::size_t>(wrote);
    }
}

void DebugLog::setCapture(bool capture) {
    std::lock_guard lock(mutex_);
    // Switching off keeps the lines already captured.
    capture_ = capture;
}

std::vector<LogEntry> DebugLog::captured() const {
    std::lock_guard lock(mutex_);
    return captured_;
}

std::vector<std::string> DebugLog::capturedLines() const {
    std::lock_guard lock(mutex_);
    std::vector<std::string> lines;
    lines.reserve(captured_.size());
    for (const auto& entry : captured_) {
        lines.push_back(entry.text);
    }
    return lines;
}

void DebugLog::clearCaptured() {
    std::lock_guard lock(mutex_);
    captured_.clear();
}

void DebugLog::setFrame(std::uint64_t frame) {
    std::lock_guard lock(mutex_);
    frame_ = frame;
}

} // namespace plat
