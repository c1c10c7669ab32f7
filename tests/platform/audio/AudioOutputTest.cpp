#include "tests/support/TempDir.h"
#include "tests/support/TestWorld.h"

#include "platform/audio/AudioOutput.h"
#include "platform/audio/AudioSource.h"
#include "platform/audio/ClipLibrary.h"

#include <fstream>

namespace {

const std::filesystem::path kData = KYRRON_SOURCE_CONTENT_DIR "/../tests/platform/audio/data";

TEST(ClipLibrary, OpensAFileOnceAndDecodesItOnlyWhenAsked) {
    plat::ClipLibrary library(kData);
    const plat::AudioClip first = library.get("tone_250ms.ogg");
    const plat::AudioClip second = library.get("tone_250ms.ogg");
    EXPECT_EQ(first.data(), second.data()) << "one decoded copy, shared";
    EXPECT_EQ(first.name(), "tone_250ms");
    EXPECT_NEAR(first.length(), 0.25, 1e-3);
    EXPECT_FALSE(first.isLoaded()) << "opening reads the header only";
    second.loadAudioData();
    ASSERT_TRUE(first.isLoaded());
    EXPECT_EQ(first.data()->samples().size(), static_cast<std::size_t>(first.data()->rate() / 4));
}

TEST(ClipLibrary, AMissingOrUndecodableFileIsAnErrorNamingIt) {
    kyrtest::TempDir dir;
    std::ofstream(dir.path() / "notes.ogg") << "these are not sounds";
    plat::ClipLibrary library(dir.path());
    for (const auto& [file, problem] : {std::pair{"missing.ogg", "no such sound file"},
                                        std::pair{"notes.ogg", "is not Ogg Vorbis audio"}}) {
        try {
            library.get(file);
            ADD_FAILURE() << file << " must not open";
        } catch (const plat::ClipError& e) {
            EXPECT_NE(std::string(e.what()).find((dir.path() / file).string()), std::string::npos) << e.what();
            EXPECT_NE(std::string(e.what()).find(problem), std::string::npos) << e.what();
        }
    }
}

class SourcePlayState : public kyrtest::TestWorld {
protected:
    plat::AudioSource& newSource(bool loop = false) {
        auto& source = world.createObject("source").addComponent<plat::AudioSource>();
        source.clip = library.get("tone_250ms.ogg");
        source.loop = loop;
        return source;
    }
    plat::AudioOutput& output() { return world.service<plat::AudioOutput>(); }

    plat::ClipLibrary library{kData};
};

TEST_F(SourcePlayState, AOneShotEndsWhenItsLengthHasPlayedOnTheWorldsClock) {
    plat::AudioSource& source = newSource();
    source.play();
    EXPECT_TRUE(source.isPlaying());
    EXPECT_EQ(output().voiceCount(), 1u);
    frames(14);
    EXPECT_TRUE(source.isPlaying());
    EXPECT_NEAR(source.time(), 14.0 / 60.0, 1e-6); // the frame step is a float
    frames(1); // 15 frames: a quarter of a second, within the clip's encoder padding
    EXPECT_FALSE(source.isPlaying());
    EXPECT_EQ(output().voiceCount(), 0u);
}

TEST_F(SourcePlayState, ALoopWrapsAndAPauseHoldsItsPlace) {
    plat::AudioSource& source = newSource(true);
    source.play();
    frames(18);
    EXPECT_TRUE(source.isPlaying());
    EXPECT_NEAR(source.time(), 0.3 - source.clip.length(), 1e-6); // the frame step is a float
    source.pause();
    const double held = source.time();
    frames(30);
    EXPECT_TRUE(source.isPaused());
    EXPECT_DOUBLE_EQ(source.time(), held);
    source.resume();
    frames(3);
    EXPECT_NEAR(source.time(), held + 0.05, 1e-6); // the frame step is a float
    source.resume();
    EXPECT_TRUE(source.isPlaying()) << "resuming a playing source changes nothing";
}

TEST_F(SourcePlayState, SwitchingTheObjectOffOrDestroyingItStopsTheSource) {
    plat::AudioSource& switched = newSource(true);
    plat::AudioSource& destroyed = newSource(true);
    switched.play();
    destroyed.play();
    switched.object().setActive(false);
    EXPECT_FALSE(switched.isPlaying());
    switched.play();
    EXPECT_FALSE(switched.isPlaying()) << "a source on an inactive object does not start";
    world.destroy(destroyed.object());
    EXPECT_EQ(output().voiceCount(), 0u);
}

TEST_F(SourcePlayState, TheGlobalVolumeStaysWithinZeroAndOne) {
    output().setGlobalVolume(3.0f);
    EXPECT_EQ(output().globalVolume(), 1.0f);
    output().setGlobalVolume(-1.0f);
    EXPECT_EQ(output().globalVolume(), 0.0f);
    EXPECT_EQ(output().backend().name(), "silent") << "a world without a device is silent";
}

} // namespace
