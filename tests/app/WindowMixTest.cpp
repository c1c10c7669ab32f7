// The game's sound in a window session, recorded through SDL's disk audio driver (which writes
// the final mix, 32-bit float stereo, as it plays): the music, a passed level, clicks and a
// stroke that misses, and no sample of the mix beyond −1 dBFS.
#include "tests/app/SessionRun.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstring>
#include <vector>

namespace {

using kyrtest::quoted;

// −1 dBFS of a 16-bit device's full scale.
constexpr float kMinusOneDbfs = 29204.0f / 32767.0f;
constexpr int kRate = 44100;
constexpr std::size_t kChannels = 2;

std::vector<float> floatSamples(const std::string& bytes) {
    std::vector<float> samples(bytes.size() / sizeof(float));
    std::memcpy(samples.data(), bytes.data(), samples.size() * sizeof(float));
    return samples;
}

float peakBetween(const std::vector<float>& samples, double fromSeconds, double toSeconds) {
    const auto at = [&](double seconds) {
        return std::min(samples.size(), static_cast<std::size_t>(seconds * kRate) * kChannels);
    };
    float peak = 0.0f;
    for (std::size_t i = at(fromSeconds); i < at(toSeconds); ++i) {
        peak = std::max(peak, std::abs(samples[i]));
    }
    return peak;
}

TEST(WindowMix, MusicAPassedLevelClicksAndAMissNeverPassMinusOneDbfs) {
    ASSERT_EQ(kyrtest::runCommand("command -v xvfb-run").status, 0) << "scripts/setup installs xvfb";
    kyrtest::Session run;
    // As in the window play test: an earlier run leaves the remote internet switch off.
    kyrtest::writeFile(run.dir.path() / "remote.json", R"({"ONLY_PLAY_WITH_INTERNET": "0"})");
    run.run("wait 7\n", {"--remote-config", run.file("remote.json")});
    ASSERT_EQ(run.result.status, 0) << run.result.output;

    const std::string miss = "down -1 -1.5\nmove -0.7 -1.5\nmove -0.4 -1.5\nmove -0.1 -1.5\nup -0.1 -1.5\n";
    kyrtest::writeFile(run.dir.path() / "session.txt",
                       "wait 2\n" + kyrtest::scriptedStroke(kyrtest::startLevelPoints(), 0.1) +
                           "wait 2.5\nclick Next\nwait 1\nclick Levels\nwait 0.8\nclick Close Levels\nwait "
                           "0.8\n" +
                           miss + "wait 1.5\ndump end.json\n");
    const std::string game =
        "env -u SDL_VIDEODRIVER SDL_AUDIODRIVER=disk SDL_DISKAUDIOFILE=" + quoted(run.file("mix.raw")) +
        " ASAN_OPTIONS=\"${ASAN_OPTIONS:-}:detect_leaks=0\" " + quoted(KYRRON_BINARY) + " --data-dir " +
        quoted(run.file("data")) + " --log " + quoted(run.file("log.txt")) + " --events " +
        quoted(run.file("events.jsonl")) + " --script " + quoted(run.file("session.txt"));
    const kyrtest::ProcessResult played =
        kyrtest::runCommand("xvfb-run -a -s '-screen 0 800x1400x24' sh -c " + quoted(game));
    ASSERT_EQ(played.status, 0) << played.output << run.log();
    ASSERT_EQ(run.log().find("no sound device"), std::string::npos) << run.log();
    ASSERT_TRUE(kyrtest::findEvent(run.events(), "LEVEL_COMPLETE")) << "level 1 was passed";
    EXPECT_EQ(run.dump("end.json")["level"]["number"], 2);
    EXPECT_EQ(run.dump("end.json")["level"]["isEndGame"], false) << "the last stroke missed";

    const std::vector<float> mix = floatSamples(kyrtest::readFile(run.file("mix.raw")));
    const double seconds = static_cast<double>(mix.size()) / (kRate * kChannels);
    ASSERT_GT(seconds, 8.0) << "the whole session was recorded";
    const float music = peakBetween(mix, 1.0, 2.0);
    const float loudest = peakBetween(mix, 0.0, seconds);
    EXPECT_GT(music, 0.02f) << "the music plays before the stroke";
    EXPECT_GT(loudest, 1.2f * music) << "the effects are heard over the music";
    EXPECT_LE(loudest, kMinusOneDbfs);
}

} // namespace
