/*
 * Plays the toolbox demo through a session and judges it by what the run leaves behind: exit
 * status, output, log and picture. One run uses the source content and must match the stored
 * picture; the other uses a damaged copy and must fail with a useful message.
 */
#include "tests/app/SessionRun.h"

#include <gtest/gtest.h>

#include <filesystem>

namespace {

const std::filesystem::path kScreenshots =
    std::filesystem::path(KYRRON_SOURCE_CONTENT_DIR).parent_path() / "docs" / "screenshots";

TEST(ToolboxDemo, RendersTheFrameworkReadmesPictureByteForByte) {
    kyrtest::Session session;
    session.run(kyrtest::readFile(kScreenshots / "toolbox.txt"), {"--demo", "toolbox"});
    ASSERT_EQ(session.result.status, 0) << session.result.output << session.log();
    // Compared inside EXPECT_TRUE because EXPECT_EQ would print the bytes of both pictures on a
    // mismatch.
    EXPECT_TRUE(kyrtest::readFile(session.file("toolbox-demo.png")) ==
                kyrtest::readFile(kScreenshots / "toolbox-demo.png"))
        << "the demo no longer draws docs/screenshots/toolbox-demo.png; if the change is meant, look at "
        << session.file("toolbox-demo.png") << " and re-make the picture with docs/screenshots/toolbox.txt";
    EXPECT_EQ(session.log(), "") << "the demo's content is sound: nothing to report";
}

TEST(ToolboxDemo, ABrokenTweenFileIsNamedAndStopsTheRun) {
    kyrtest::TempDir content{"kyrron-content"};
    // The break is made in a copy, so the source content that other tests read stays intact.
    std::filesystem::copy(KYRRON_SOURCE_CONTENT_DIR, content.path(),
                          std::filesystem::copy_options::recursive);
    // "bounce" is the only wrong value here; the expected message lists the three accepted ones.
    kyrtest::writeFile(content.path() / "demo" / "toolbox-ball.json",
                       R"({"_animation": {"wrapMode": "bounce", "_animations": []}})");
    kyrtest::Session session;
    session.run("frames 1\n", {"--demo", "toolbox", "--content", content.path().string()});
    EXPECT_EQ(session.result.status, 1);
    EXPECT_NE(session.result.output.find(
                  "toolbox-ball.json: entry '_animation.wrapMode': \"bounce\" is not one of clamp, "
                  "loop, pingPong"),
              std::string::npos)
        << session.result.output;
}

} // namespace
