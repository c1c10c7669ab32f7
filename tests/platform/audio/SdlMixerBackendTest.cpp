// Plays through SDL2_mixer's disk driver, which writes what was mixed to a file in real time,
// and checks what would have been heard.
#include "tests/support/TempDir.h"

#include "platform/audio/ClipLibrary.h"
#include "platform/audio/SdlMixerBackend.h"

#include <gtest/gtest.h>

#include <chrono>
#include <cstdlib>
#include <cstring>
#include <fstream>
#include <thread>
#include <vector>

namespace {

using namespace std::chrono_literals;

// Loads the file as 16-bit samples in the machine's own byte order. The integer division drops an
// odd last byte, so the copy stays inside the buffer, and a file that cannot be opened gives an
// empty vector.
std::vector<std::int16_t> readSamples(const std::filesystem::path& file) {
    std::ifstream in(file, std::ios::binary);
    std::vector<char> bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    std::vector<std::int16_t> samples(bytes.size() / 2);
    std::memcpy(samples.data(), bytes.data(), samples.size() * 2);
    return samples;
}

TEST(SdlMixerBackend, TheDiskDriverHearsTheClipBetweenSilencesAndNothingWhenMuted) {
    kyrtest::TempDir dir;
    const std::filesystem::path heard = dir.path() / "heard.raw";
    // SDL reads both variables when audio is initialised, so they must be set before the backend
    // is opened.
    setenv("SDL_AUDIODRIVER", "disk", 1);
    setenv("SDL_DISKAUDIOFILE", heard.c_str(), 1);
    plat::ClipLibrary library(KYRRON_SOURCE_CONTENT_DIR "/../tests/platform/audio/data");
    const plat::AudioClip tone = library.get("tone_250ms.ogg");
    // Copied out of the backend because the samples are examined after it is gone.
    int rate = 0;
    int channels = 0;
    {
        // The enclosing scope ends the backend before the file is read, so nothing is still
        // writing to it.
        std::string problem;
        auto backend = plat::SdlMixerBackend::open(problem);
        ASSERT_NE(backend, nullptr) << problem;
        // readSamples takes the bytes for native 16-bit samples, so any other format would make
        // the checks meaningless.
        ASSERT_EQ(backend->format(), AUDIO_S16SYS);
        rate = backend->rate();
        channels = backend->channels();
        std::this_thread::sleep_for(200ms);
        backend->setVolume(0, 1.0f);
        backend->start(0, tone, false);
        // Twice the clip's length, so the first play is over before the muted ones begin.
        std::this_thread::sleep_for(500ms);
        // A muted source (its voice at 0), then everything under a muted output.
        backend->setVolume(1, 0.0f);
        backend->start(1, tone, false);
        std::this_thread::sleep_for(400ms);
        // Source 0 still has its volume of 1, so this play is silenced by the output volume alone.
        backend->setGlobalVolume(0.0f);
        backend->start(0, tone, false);
        std::this_thread::sleep_for(400ms);
    }
    unsetenv("SDL_AUDIODRIVER");
    unsetenv("SDL_DISKAUDIOFILE");

    const std::vector<std::int16_t> samples = readSamples(heard);
    const std::size_t frames = samples.size() / static_cast<std::size_t>(channels);
    ASSERT_GT(frames, static_cast<std::size_t>(rate)) << "about 1.5 s were written";
    std::size_t first = frames;
    std::size_t last = 0;
    // Looks at the first channel of a frame; levels up to 64 count as silence. With nothing
    // louder, first stays equal to frames and the next assertion stops the test.
    for (std::size_t i = 0; i < frames; ++i) {
        if (std::abs(samples[i * static_cast<std::size_t>(channels)]) > 64) {
            first = std::min(first, i);
            last = i;
        }
    }
    ASSERT_LT(first, frames) << "the clip was heard";
    EXPECT_GT(first, static_cast<std::size_t>(rate / 10)) << "silent before the play";
    const double sounding = static_cast<double>(last - first) / rate;
    // At 44100 Hz the clip is 11025 frames, give or take 441. An audible play on source 1 would
    // begin 0.5 s after the first and push this to about 0.75.
    EXPECT_NEAR(sounding, 0.25, 0.01) << "one quarter-second clip and nothing from the muted plays";
    EXPECT_GT(frames - last, static_cast<std::size_t>(rate / 2)) << "silent after the clip";
}

} // namespace
