// The limiter on the final mix: under the ceiling it changes nothing; over it no sample passes the
// ceiling, without looking ahead; after a loud moment the gain comes back.
#include "platform/audio/MixLimiter.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <vector>

namespace {

constexpr int kRate = 44100;
constexpr int kChannels = 2;

// `seconds` of a stereo sine of `amplitude` (the right channel in opposite phase).
std::vector<float> sine(float amplitude, double seconds, double hertz = 440.0) {
    std::vector<float> samples;
    const auto frames = static_cast<std::size_t>(seconds * kRate);
    for (std::size_t i = 0; i < frames; ++i) {
        const auto v = static_cast<float>(amplitude * std::sin(2.0 * M_PI * hertz * double(i) / kRate));
        samples.push_back(v);
        samples.push_back(-v);
    }
    return samples;
}

float peak(const std::vector<float>& samples, std::size_t from = 0) {
    float p = 0.0f;
    for (std::size_t i = from; i < samples.size(); ++i) {
        p = std::max(p, std::abs(samples[i]));
    }
    return p;
}

TEST(MixLimiter, AMixUnderTheCeilingPassesUnchanged) {
    plat::MixLimiter limiter(kRate, kChannels);
    const std::vector<float> quiet = sine(0.85f, 0.5);
    std::vector<float> heard = quiet;
    limiter.process(heard.data(), heard.size());
    EXPECT_EQ(heard, quiet);
    EXPECT_EQ(limiter.gain(), 1.0f);
}

struct Loud {
    const char* name;
    float amplitude;
};

class LoudMix : public ::testing::TestWithParam<Loud> {};

// Music and effects at full scale together, in buffers of the mixer's size.
TEST_P(LoudMix, NoSamplePassesTheCeilingAndTheLoudestComeCloseToIt) {
    plat::MixLimiter limiter(kRate, kChannels);
    std::vector<float> heard = sine(GetParam().amplitude, 1.0);
    for (std::size_t at = 0; at < heard.size(); at += 2048) {
        limiter.process(heard.data() + at, std::min<std::size_t>(2048, heard.size() - at));
    }
    EXPECT_LE(peak(heard), plat::MixLimiter::kCeiling);
    EXPECT_GT(peak(heard), 0.95f * plat::MixLimiter::kCeiling) << "limited, not turned down";
    EXPECT_LT(limiter.gain(), 1.0f);
}

INSTANTIATE_TEST_SUITE_P(Amplitudes, LoudMix,
                         ::testing::Values(Loud{"JustOver", 0.95f}, Loud{"FullScale", 1.0f},
                                           Loud{"FourVoicesAtFullScale", 4.0f}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST(MixLimiter, TheGainComesBackAfterALoudMomentAndAQuietMixIsHeardWhole) {
    plat::MixLimiter limiter(kRate, kChannels);
    std::vector<float> burst = sine(3.0f, 0.05);
    limiter.process(burst.data(), burst.size());
    ASSERT_LT(limiter.gain(), 0.5f);

    const std::vector<float> quiet = sine(0.3f, 1.0);
    std::vector<float> heard = quiet;
    limiter.process(heard.data(), heard.size());
    EXPECT_LT(peak(heard), 0.3f) << "ducked at first";
    const std::size_t afterHalfASecond = quiet.size() / 2;
    EXPECT_NEAR(peak(heard, afterHalfASecond), 0.3f, 0.003f) << "back to full within half a second";
}

} // namespace
