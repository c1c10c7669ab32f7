// A clip converted to the mixer's format in slices, as the browser build does across frames, holds
// the same samples as one converted whole, and sounds as SDL's one-shot converter makes it sound.
#include "tests/support/TempDir.h"

#include "platform/audio/ClipConversion.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstring>
#include <fstream>

namespace {

const std::filesystem::path kTone = KYRRON_SOURCE_CONTENT_DIR "/../tests/platform/audio/data/tone_250ms.ogg";

std::vector<float> floats(const std::vector<Uint8>& bytes) {
    std::vector<float> samples(bytes.size() / sizeof(float));
    std::memcpy(samples.data(), bytes.data(), samples.size() * sizeof(float));
    return samples;
}

// What the game converted with before: SDL's one-shot converter over the whole clip.
std::vector<float> convertedInOneGo(plat::ClipData& data, const plat::ClipConversion::Format& to) {
    SDL_AudioCVT cvt;
    EXPECT_GE(SDL_BuildAudioCVT(&cvt, AUDIO_S16SYS, static_cast<Uint8>(data.channels()), data.rate(),
                                to.format, static_cast<Uint8>(to.channels), to.rate),
              0);
    const auto length = static_cast<int>(data.samples().size() * sizeof(std::int16_t));
    std::vector<Uint8> bytes(static_cast<std::size_t>(length * cvt.len_mult));
    std::memcpy(bytes.data(), data.samples().data(), static_cast<std::size_t>(length));
    cvt.len = length;
    cvt.buf = bytes.data();
    EXPECT_EQ(SDL_ConvertAudio(&cvt), 0);
    bytes.resize(static_cast<std::size_t>(cvt.len_cvt));
    return floats(bytes);
}

struct Sliced {
    std::vector<Uint8> bytes;
    int slices = 0;
};

Sliced convert(const std::shared_ptr<plat::ClipData>& data, const plat::ClipConversion::Format& to,
               double seconds) {
    plat::ClipConversion conversion(data, to);
    Sliced result;
    while (!conversion.advance(seconds)) {
        ++result.slices;
    }
    EXPECT_TRUE(conversion.succeeded());
    result.bytes = conversion.bytes();
    return result;
}

// Over all but the last frames, which SDL's one-shot converter ends on a padding of its own.
float worstDifference(const std::vector<float>& a, const std::vector<float>& b) {
    constexpr std::size_t kEnd = 16;
    float worst = 0.0f;
    for (std::size_t i = 0; i + kEnd < std::min(a.size(), b.size()); ++i) {
        worst = std::max(worst, std::abs(a[i] - b[i]));
    }
    return worst;
}

TEST(ClipConversion, SlicesMakeWhatTheWholeMakesAndSoundAsSdlsConverter) {
    const auto data = plat::ClipData::open(kTone);
    ASSERT_TRUE(data->load());
    ASSERT_EQ(data->channels(), 1);
    // Twice the clip's rate gives SDL's very samples; a rate with no small common period, the
    // same sound but for the stream's slips of under a frame: no sample further off than the
    // sound moves from one frame to the next.
    for (const auto& [rate, slips] : {std::pair{44100, false}, std::pair{48000, true}}) {
        const plat::ClipConversion::Format to{AUDIO_F32SYS, 2, rate};
        const Sliced whole = convert(data, to, plat::ClipConversion::kWhole);
        EXPECT_EQ(whole.slices, 0) << rate;
        const std::vector<float> samples = floats(whole.bytes);
        for (std::size_t i = 0; i + 1 < samples.size(); i += 2) {
            ASSERT_EQ(samples[i], samples[i + 1])
                << "a mono clip is the same in both channels, frame " << i / 2;
        }
        const std::vector<float> sdl = convertedInOneGo(*data, to);
        ASSERT_EQ(sdl.size(), samples.size()) << rate;
        float tolerance = 0.0f;
        for (std::size_t i = 2; slips && i < sdl.size(); ++i) {
            tolerance = std::max(tolerance, std::abs(sdl[i] - sdl[i - 2]));
        }
        EXPECT_LE(worstDifference(sdl, samples), tolerance) << "the sound of SDL's converter, at " << rate;
        for (const double seconds : {0.06, 0.1}) {
            const Sliced sliced = convert(data, to, seconds);
            EXPECT_GE(sliced.slices, static_cast<int>(data->length() / seconds)) << rate << " " << seconds;
            ASSERT_EQ(sliced.bytes.size(), whole.bytes.size()) << rate << " in slices of " << seconds << " s";
            EXPECT_LE(worstDifference(floats(sliced.bytes), samples), tolerance)
                << rate << " in slices of " << seconds << " s";
        }
    }
}

TEST(ClipConversion, ThePlayableFormatsComeOutAsTheyAreAskedFor) {
    const auto data = plat::ClipData::open(kTone);
    for (const auto& to : {plat::ClipConversion::Format{AUDIO_S16SYS, 1, 22050},
                           plat::ClipConversion::Format{AUDIO_F32SYS, 1, 22050},
                           plat::ClipConversion::Format{AUDIO_S16SYS, 2, 44100}}) {
        const Sliced sliced = convert(data, to, 0.05);
        const std::size_t frameBytes =
            static_cast<std::size_t>(to.channels) * SDL_AUDIO_BITSIZE(to.format) / 8;
        EXPECT_EQ(sliced.bytes.size() % frameBytes, 0u) << to.channels << " channels at " << to.rate;
        EXPECT_EQ(sliced.bytes.size() / frameBytes, data->samples().size() * to.rate / data->rate())
            << to.channels << " channels at " << to.rate;
    }
    // Nothing to convert: the very samples, at the mixer's own rate.
    const Sliced same = convert(data, {AUDIO_S16SYS, 1, data->rate()}, 0.05);
    ASSERT_EQ(same.bytes.size(), data->samples().size() * sizeof(std::int16_t));
    EXPECT_EQ(std::memcmp(same.bytes.data(), data->samples().data(), same.bytes.size()), 0);
}

// A file that has gone bad since it was opened ends its conversion at once, empty: it plays as silence.
TEST(ClipConversion, AClipThatNoLongerDecodesFinishesEmpty) {
    kyrtest::TempDir dir;
    const auto file = dir.path() / "tone.ogg";
    std::filesystem::copy_file(kTone, file);
    const auto data = plat::ClipData::open(file);
    std::ofstream(file, std::ios::binary | std::ios::trunc) << "not a sound any more";
    plat::ClipConversion conversion(data, {AUDIO_F32SYS, 2, 44100});
    EXPECT_TRUE(conversion.advance(0.01));
    EXPECT_TRUE(conversion.finished());
    EXPECT_FALSE(conversion.succeeded());
    EXPECT_TRUE(conversion.bytes().empty());
}

} // namespace
