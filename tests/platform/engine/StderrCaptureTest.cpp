#include "platform/engine/StderrCapture.h"

#include <gtest/gtest.h>

#include <unistd.h>

namespace {

void writeDirectly(const std::string& text) {
    ASSERT_EQ(::write(STDERR_FILENO, text.data(), text.size()), static_cast<ssize_t>(text.size()));
}

// An outer capture stands for the terminal: what the inner one holds never reaches it, and once
// taken, stderr is the outer one's again.
TEST(StderrCapture, HoldsWhatIsPrintedThroughTheStreamOrTheDescriptorAndThenLetsGo) {
    plat::StderrCapture terminal;
    {
        plat::StderrCapture probing;
        std::fprintf(stderr, "buffered line\n");
        writeDirectly("written line\n");
        EXPECT_EQ(probing.take(), "buffered line\nwritten line\n");
        EXPECT_EQ(probing.take(), "") << "taken once";
        writeDirectly("after the take\n");
    }
    {
        plat::StderrCapture dropped;
        writeDirectly("never taken\n");
    }
    writeDirectly("after the end\n");
    EXPECT_EQ(terminal.take(), "after the take\nafter the end\n");
}

} // namespace
