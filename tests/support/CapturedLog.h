#pragma once
// Captures the debug log (and silences it) for as long as it lives.
#include "platform/engine/DebugLog.h"

#include <string>
#include <vector>

namespace kyrtest {

class CapturedLog {
public:
    CapturedLog() {
        plat::DebugLog::instance().setEchoToStderr(false);
        plat::DebugLog::instance().clearCaptured();
        plat::DebugLog::instance().setCapture(true);
    }
    ~CapturedLog() {
        plat::DebugLog::instance().setCapture(false);
        plat::DebugLog::instance().clearCaptured();
    }
    CapturedLog(const CapturedLog&) = delete;
    CapturedLog& operator=(const CapturedLog&) = delete;

    std::vector<std::string> lines() const { return plat::DebugLog::instance().capturedLines(); }
};

} // namespace kyrtest
