#pragma once
// Test fixture: a world on the fixed 1/60 s clock with the debug log captured (not echoed).
#include "platform/engine/World.h"
#include "tests/support/CapturedLog.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace kyrtest {

class TestWorld : public ::testing::Test {
protected:
    void frames(int count) {
        for (int i = 0; i < count; ++i) {
            world.frame();
        }
    }
    std::vector<std::string> logLines() const { return log.lines(); }

    // Declared first: the log is captured before the world exists and until it is gone.
    CapturedLog log;
    plat::World world;
};

} // namespace kyrtest
