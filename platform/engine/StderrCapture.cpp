/*
 * Swaps the stderr descriptor for a temporary file and back through a saved duplicate; a null
 * held_ means nothing is redirected, so take() can run again from the destructor.
 */
#include "platform/engine/StderrCapture.h"

#include <unistd.h>

namespace plat {

StderrCapture::StderrCapture() {
    std::fflush(stderr);
    held_ = std::tmpfile();
    if (held_ == nullptr) {
        return;
    }
    saved_ = ::dup(STDERR_FILENO);
    if (saved_ < 0 || ::dup2(::fileno(held_), STDERR_FILENO) < 0) {
        if (saved_ >= 0) {
            ::close(saved_);
            saved_ = -1;
        }
        std::fclose(held_);
        held_ = nullptr;
    }
}

StderrCapture::~StderrCapture() {
    take();
}

std::string StderrCapture::take() {
    if (held_ == nullptr) {
        return {};
    }
    // Pushes out buffered text while the descriptor still points at the temporary file; after the
    // dup2 it would reach the real stderr.
    std::fflush(stderr);
    ::dup2(saved_, STDERR_FILENO);
    ::close(saved_);
    saved_ = -1;
    std::string text;
    // The duplicated descriptor shares this file's offset, which the writes left at their end.
    std::rewind(held_);
    char buffer[4096];
    for (std::size_t n = 0; (n = std::fread(buffer, 1, sizeof buffer, held_)) > 0;) {
        text.append(buffer, n);
    }
    std::fclose(held_);
    held_ = nullptr;
    return text;
}

} // namespace plat
