#pragma once
// Test fixture: a world on the fixed 1/60 s clock with the debug log captured (not echoed).
#include "platform/engine/DebugLog.h"
#include "platform/engine/World.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace kyrtest {

class TestWorld : public ::testing::Test {
protected:
    TestWorld() {
        plat::DebugLog::instance().setEchoToStderr(false);
        plat::DebugLog::instance().clearCaptured();
        plat::DebugLog::instance().setCapture(true);
    }
    ~TestWorld() override {
        plat::DebugLog::instance().setCapture(false);
        plat::DebugLog::instance().clearCaptured();
    }

    void frames(int count) {
        for (int i = 0; i < count; ++i) {
            world.frame();
        }
    }
    std::vector<std::string> logLines() const { return plat::DebugLog::instance().capturedLines(); }

    plat::World world;
};

} // namespace kyrtest
