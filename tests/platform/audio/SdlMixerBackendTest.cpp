// Plays through SDL2_mixer's disk driver, which writes what was mixed to a file in real time,
// and checks what would have been heard.
#include "tests/support/TempDir.h"

#include "platform/audio/ClipLibrary.h"
#include "platform/audio/SdlMixerBackend.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <cstdlib>
#include <cstring>
#include <fstream>
#include <functional>
#include <thread>
#include <vector>

namespace {

using namespace std::chrono_literals;

// Reads the file as raw floats in the machine's own byte order. Leftover bytes too few for a
// sample are dropped, and a file that cannot be opened gives an empty result.
std::vector<float> readSamples(const std::filesystem::path& file) {
    std::ifstream in(file, std::ios::binary);
    std::vector<char> bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    std::vector<float> samples(bytes.size() / sizeof(float));
    std::memcpy(samples.data(), bytes.data(), samples.size() * sizeof(float));
    return samples;
}

// What the disk driver heard while `play` ran on an opened backend (its samples are floats, the
// mixer's format).
struct Recording {
    std::vector<float> samples;
    int rate = 0;
    std::size_t channels = 0;
    // Channels stay 0 when the backend did not open; the check avoids dividing by zero and reports
    // an empty recording.
    std::size_t frames() const { return channels == 0 ? 0 : samples.size() / channels; }
};

class SdlMixerBackend : public ::testing::Test {
protected:
    // Runs play against a backend that writes to a file, then returns what was written. The file
    // is read only after the inner block has destroyed the backend.
    Recording record(const std::function<void(plat::SdlMixerBackend&)>& play,
                     double conversionSlice = plat::ClipConversion::kWhole) {
        const std::filesystem::path heard = dir.path() / "heard.raw";
        // Both variables must be set before open(), as SDL looks at them when it opens the audio
        // device.
        setenv("SDL_AUDIODRIVER", "disk", 1);
        setenv("SDL_DISKAUDIOFILE", heard.c_str(), 1);
        Recording recording;
        {
            std::string problem;
            auto backend = plat::SdlMixerBackend::open(problem, conversionSlice);
            // An ASSERT cannot be used in a function that returns a value, so the failure is
            // recorded and the if below skips the play.
            EXPECT_NE(backend, nullptr) << problem;
            if (backend) {
                EXPECT_EQ(backend->format(), AUDIO_F32SYS);
                recording.rate = backend->rate();
                recording.channels = static_cast<std::size_t>(backend->channels());
                play(*backend);
            }
        }
        // The environment belongs to the whole process; left set, it would steer later tests to
        // this file.
        unsetenv("SDL_AUDIODRIVER");
        unsetenv("SDL_DISKAUDIOFILE");
        recording.samples = readSamples(heard);
        return recording;
    }

    kyrtest::TempDir dir;
    plat::ClipLibrary library{KYRRON_SOURCE_CONTENT_DIR "/../tests/platform/audio/data"};
    // Declared after library because members are initialised in that order and this one calls it.
    const plat::AudioClip tone = library.get("tone_250ms.ogg");
};

TEST_F(SdlMixerBackend, TheDiskDriverHearsTheClipBetweenSilencesAndNothingWhenMuted) {
    const Recording heard = record([&](plat::SdlMixerBackend& backend) {
        std::this_thread::sleep_for(200ms);
        backend.setVolume(0, 1.0f);
        backend.start(0, tone, false);
        std::this_thread::sleep_for(500ms);
        // A muted source (its voice at 0), then everything under a muted output.
        backend.setVolume(1, 0.0f);
        backend.start(1, tone, false);
        std::this_thread::sleep_for(400ms);
        backend.setGlobalVolume(0.0f);
        // Voice 0 keeps its own volume of 1, so only the global volume can silence this play.
        backend.start(0, tone, false);
        std::this_thread::sleep_for(400ms);
    });
    const std::size_t frames = heard.frames();
    ASSERT_GT(frames, static_cast<std::size_t>(heard.rate)) << "about 1.5 s were written";
    // Starting values chosen so that any sounding frame replaces them; if nothing sounds, first
    // stays equal to frames and the assertion below fails.
    std::size_t first = frames;
    std::size_t last = 0;
    for (std::size_t i = 0; i < frames; ++i) {
        if (std::abs(heard.samples[i * heard.channels]) > 0.002f) {
            first = std::min(first, i);
            last = i;
        }
    }
    ASSERT_LT(first, frames) << "the clip was heard";
    EXPECT_GT(first, static_cast<std::size_t>(heard.rate / 10)) << "silent before the play";
    // Measured from the first to the last audible frame, so a muted play that leaked through would
    // stretch it: the second start comes about 0.5 s after the first.
    const double sounding = static_cast<double>(last - first) / heard.rate;
    EXPECT_NEAR(sounding, 0.25, 0.01) << "one quarter-second clip and nothing from the muted plays";
    EXPECT_GT(frames - last, static_cast<std::size_t>(heard.rate / 2)) << "silent after the clip";
}

// The stretches of a recording's first channel where something sounds, in seconds from its start.
std::vector<std::pair<double, double>> soundings(const Recording& heard) {
    std::vector<std::pair<double, double>> found;
    for (std::size_t i = 0; i < heard.frames(); ++i) {
        if (std::abs(heard.samples[i * heard.channels]) <= 0.002f) {
            continue;
        }
        const double at = static_cast<double>(i) / heard.rate;
        // A gap over 0.1 s opens a new stretch; shorter ones, such as the tone's own zero
        // crossings, stay inside. After a sound at 0.30 s, one at 0.35 s extends the stretch and
        // one at 0.45 s begins another.
        if (found.empty() || at - found.back().second > 0.1) {
            found.emplace_back(at, at);
        }
        found.back().second = at;
    }
    return found;
}

// Converted a slice per update, the clip waits for its last slice; a voice stopped meanwhile never
// sounds, and one paused meanwhile sounds when it is resumed.
TEST_F(SdlMixerBackend, AClipConvertedInSlicesSoundsWholeOnceConverted) {
    const auto updates = [](plat::SdlMixerBackend& backend, int count) {
        for (int i = 0; i < count; ++i) {
            backend.update();
            std::this_thread::sleep_for(5ms);
        }
    };
    const Recording heard = record(
        [&](plat::SdlMixerBackend& backend) {
            std::this_thread::sleep_for(100ms);
            for (int voice = 0; voice < 3; ++voice) {
                backend.setVolume(voice, 1.0f);
                backend.start(voice, tone, false);
            }
            // Voices 1 and 2 change state before any update has run, while the clip is still
            // unconverted. The repeated pause and resume must leave voice 2 paused.
            backend.stop(1);
            backend.pause(2);
            backend.resume(2);
            backend.pause(2);
            std::this_thread::sleep_for(300ms);
            // The decode, then five slices of a twentieth of a second.
            updates(backend, 5);
            // 0.25 s in slices of 0.05 s takes five updates after the decode, six in all. Five
            // have run, so this wait must stay silent.
            std::this_thread::sleep_for(300ms);
            updates(backend, 10);
            std::this_thread::sleep_for(500ms);
            backend.resume(2);
            std::this_thread::sleep_for(500ms);
        },
        0.05);
    const auto found = soundings(heard);
    ASSERT_EQ(found.size(), 2u) << "voice 0 once converted, voice 2 once resumed";
    // The waits before the finishing updates add up to 100 + 300 + 25 + 300 = 725 ms.
    EXPECT_GT(found[0].first, 0.7) << "nothing before the last slice";
    EXPECT_LT(found[0].first, 0.9);
    // Voice 2 is resumed 500 ms after the second batch of updates, in which voice 0 began.
    EXPECT_GT(found[1].first, found[0].first + 0.45) << "the paused voice waits for its resume";
    for (const auto& [from, to] : found) {
        EXPECT_NEAR(to - from, 0.25, 0.01) << "the whole quarter-second clip, at " << from << " s";
    }
    ASSERT_TRUE(tone.data()->load());
    float peak = 0.0f;
    for (float sample : heard.samples) {
        peak = std::max(peak, std::abs(sample));
    }
    const auto& clip = tone.data()->samples();
    // Brings the 16-bit samples to the float scale of the recording, where 32768 stands for 1.0.
    const auto loudest = static_cast<float>(*std::max_element(clip.begin(), clip.end())) / 32768.0f;
    // Two copies sounding in step would reach about twice the clip's peak; the factor leaves room
    // for what resampling adds.
    EXPECT_LT(peak, 1.2f * loudest) << "one voice at a time, the stopped one never";
}

// Summed, the voices would pass full scale several times over; the mix stays under −1 dBFS.
TEST_F(SdlMixerBackend, VoicesTogetherLouderThanFullScaleAreHeardUnderTheCeiling) {
    ASSERT_TRUE(tone.data()->load());
    const auto& clip = tone.data()->samples();
    const auto loudest =
        std::abs(static_cast<float>(*std::max_element(
            clip.begin(), clip.end(), [](auto a, auto b) { return std::abs(a) < std::abs(b); }))) /
        32768.0f;
    constexpr int kVoices = 6;
    // The limit is only put to the test if the plain sum goes well past 1.0: six voices need a
    // peak above 0.25 each.
    ASSERT_GT(loudest * kVoices, 1.5f) << "the test tone is too quiet to overload the mix";

    const Recording heard = record([&](plat::SdlMixerBackend& backend) {
        std::this_thread::sleep_for(100ms);
        for (int voice = 0; voice < kVoices; ++voice) {
            backend.setVolume(voice, 1.0f);
            backend.start(voice, tone, false);
        }
        std::this_thread::sleep_for(500ms);
    });
    float peak = 0.0f;
    for (float sample : heard.samples) {
        peak = std::max(peak, std::abs(sample));
    }
    EXPECT_LE(peak, plat::MixLimiter::kCeiling);
    // The lower bound keeps silence, or a mix merely turned far down, from passing.
    EXPECT_GT(peak, 0.8f * plat::MixLimiter::kCeiling) << "the voices were heard, limited";
}

// SDL_AUDIODRIVER lists tried in turn: the reason given for silence is the first failure of a
// driver SDL has, not the last one tried nor a name it does not know.
struct DriverList {
    const char* name;
    const char* drivers;
    const char* reason; // nullptr: the device opens
};

class DriverLists : public ::testing::TestWithParam<DriverList> {
protected:
    kyrtest::TempDir dir;
};

TEST_P(DriverLists, GiveTheFirstRealDriversReason) {
    // The folders in between are never created, so the disk driver cannot open its file and fails
    // on purpose.
    const std::string unwritable = (dir.path() / "no" / "such" / "folder.raw").string();
    setenv("SDL_AUDIODRIVER", GetParam().drivers, 1);
    setenv("SDL_DISKAUDIOFILE", unwritable.c_str(), 1);
    std::string problem;
    // The backend is a temporary that is gone at the end of this statement; only whether it opened
    // is kept.
    const bool opened = plat::SdlMixerBackend::open(problem) != nullptr;
    unsetenv("SDL_AUDIODRIVER");
    unsetenv("SDL_DISKAUDIOFILE");
    if (GetParam().reason == nullptr) {
        EXPECT_TRUE(opened) << problem;
        return;
    }
    EXPECT_FALSE(opened);
    std::string reason = GetParam().reason;
    // FILE in the table stands for the path, which is known only once the temporary folder exists.
    if (const std::size_t file = reason.find("FILE"); file != std::string::npos) {
        reason.replace(file, 4, unwritable);
    }
    EXPECT_EQ(problem, reason);
}

// With "nosuch,disk" the unknown name gives way to the disk driver's reason, while "nosuch" alone
// has no other to report. In "disk,dummy" the second driver opens, so the first failure does not
// count, and empty names between commas do not prevent opening.
INSTANTIATE_TEST_SUITE_P(
    Audio, DriverLists,
    ::testing::Values(DriverList{"Unknown", "nosuch", "nosuch: Audio target 'nosuch' not available"},
                      DriverList{"UnknownFirst", "nosuch,disk", "disk: Couldn't open FILE"},
                      DriverList{"RealFirst", "disk,nosuch", "disk: Couldn't open FILE"},
                      DriverList{"SecondOpens", "disk,dummy", nullptr},
                      DriverList{"EmptyNames", ",,dummy,", nullptr}),
    [](const auto& info) { return std::string(info.param.name); });

} // namespace
