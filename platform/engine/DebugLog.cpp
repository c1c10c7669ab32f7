/*
 * Sends each line to up to three independent outputs: stderr, a file and an in-memory list. One
 * mutex guards the switches, the stream and the list, so lines from different threads do not
 * interleave and a switch takes effect between lines.
 */
#include "platform/engine/DebugLog.h"

#include <cstdio>

namespace plat {

DebugLog& DebugLog::instance() {
    static DebugLog log;
    return log;
}

void DebugLog::line(std::string_view text) {
    std::lock_guard lock(mutex_);
    if (echo_) {
        // Written by length, because a string_view need not end in a null character.
        std::fwrite(text.data(), 1, text.size(), stderr);
        std::fputc('\n', stderr);
    }
    if (file_.is_open()) {
        file_ << text << '\n';
        // Flushed per line, so that what was logged survives an abort.
        file_.flush();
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
    file_.close();
    // Closing a stream that has no open file sets its fail bit, so the state is reset before
    // opening. Opening then discards the file's old content.
    file_.clear();
    file_.open(path, std::ios::out | std::ios::trunc);
    return file_.is_open();
}

void DebugLog::closeFile() {
    std::lock_guard lock(mutex_);
    file_.close();
}

void DebugLog::setCapture(bool capture) {
    std::lock_guard lock(mutex_);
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
