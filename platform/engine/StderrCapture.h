#pragma once
// Holds what is written on the process's stderr from construction until take(), for libraries
// that print straight to the terminal (an audio driver's probing). What any thread writes in that
// time is held. Where the stream cannot be redirected (no temporary file), nothing is held and
// the output goes where it always went.
#include <cstdio>
#include <string>

namespace plat {

class StderrCapture {
public:
    StderrCapture();
    // Restores stderr; what was held and not taken is dropped.
    ~StderrCapture();
    StderrCapture(const StderrCapture&) = delete;
    StderrCapture& operator=(const StderrCapture&) = delete;

    // Restores stderr and gives what was written meanwhile; empty on later calls.
    std::string take();

private:
    std::FILE* held_ = nullptr;
    int saved_ = -1;
};

} // namespace plat
