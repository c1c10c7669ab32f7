/*
 * Checks how sound files become shared clips, and how sources on world objects turn play, pause
 * and stop into numbered voices. The clip tests ask a library directly; the play-state tests step
 * the world with frames() and read the outcome from the source and the world's audio output. With
 * no device the output's backend is silent, so playback time comes from the frames stepped. Where
 * the exact backend calls matter, a recording backend takes the silent one's place, and the test
 * keeps its log before handing the backend over.
 */
#include "tests/support/TempDir.h"
#include "tests/support/TestWorld.h"

#include "platform/audio/AudioOutput.h"
#include "platform/audio/AudioSource.h"
#include "platform/audio/ClipLibrary.h"

#include <fstream>
#include <string>
#include <sys/stat.h>
#include <vector>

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
    // Loaded through the second clip and checked through the first, which works because both point
    // at the same data.
    second.loadAudioData();
    ASSERT_TRUE(first.isLoaded());
    // A quarter of a second of a mono clip; the division drops the fraction, so a rate of 22050
    // gives 5512 samples.
    EXPECT_EQ(first.data()->samples().size(), static_cast<std::size_t>(first.data()->rate() / 4));
}

TEST(ClipLibrary, AMissingOrUndecodableFileIsAnErrorNamingIt) {
    kyrtest::TempDir dir;
    std::ofstream(dir.path() / "notes.ogg") << "these are not sounds";
    // Decoding would wait on the pipe for ever.
    ASSERT_EQ(::mkfifo((dir.path() / "pipe.ogg").c_str(), 0600), 0);
    std::filesystem::create_directory(dir.path() / "folder.ogg");
    plat::ClipLibrary library(dir.path());
    for (const auto& [file, problem] :
         {std::pair{"missing.ogg", "no such sound file"}, std::pair{"notes.ogg", "is not Ogg Vorbis audio"},
          std::pair{"pipe.ogg", "is a pipe, not a file"},
          std::pair{"folder.ogg", "is a directory, not a file"}}) {
        try {
            // get() must throw here; reaching the next line records a failure and the loop goes on
            // with the other files.
            library.get(file);
            ADD_FAILURE() << file << " must not open";
        } catch (const plat::ClipError& e) {
            // The message has to hold the full path, not just the name that was asked for.
            EXPECT_NE(std::string(e.what()).find((dir.path() / file).string()), std::string::npos)
                << e.what();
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
    // Looked up on each call instead of being kept, so a test gets the output the world holds at
    // that moment.
    plat::AudioOutput& output() { return world.require<plat::AudioOutput>(); }

    plat::ClipLibrary library{kData};
};

TEST_F(SourcePlayState, AOneShotEndsWhenItsLengthHasPlayedOnTheWorldsClock) {
    plat::AudioSource& source = newSource();
    source.play();
    EXPECT_TRUE(source.isPlaying());
    EXPECT_EQ(output().voiceCount(), 1u);
    // 14 frames of 1/60 s are 0.233 s, just short of the quarter-second clip.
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
    // 18 frames are 0.3 s, so the clip has wrapped once and stands about 0.05 s into its second
    // turn.
    frames(18);
    EXPECT_TRUE(source.isPlaying());
    EXPECT_NEAR(source.time(), 0.3 - source.clip.length(), 1e-6); // the frame step is a float
    source.pause();
    const double held = source.time();
    // Half a second is about two turns of this loop, so a source still running would come back
    // near the same place. The exact comparison and isPaused() tell a held source from that.
    frames(30);
    EXPECT_TRUE(source.isPaused());
    EXPECT_DOUBLE_EQ(source.time(), held);
    source.resume();
    // Three frames add 0.05 s to a place near 0.05 s, well before the next wrap.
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
    // The reference to the destroyed source is not used after this. The voice count answers for
    // both sources: neither has left a voice behind.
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

// Records what reaches the backend, voice by voice.
// Shared, as the world's teardown still stops the sources after the test body has ended.
struct RecordingBackend : plat::AudioBackend {
    std::shared_ptr<std::vector<std::string>> calls = std::make_shared<std::vector<std::string>>();
    std::string_view name() const override { return "recording"; }
    void start(int voice, const plat::AudioClip&, bool loop) override {
        // The loop flag shows only in the verb: voice 0 is noted as "loop0" when looping and
        // "start0" otherwise.
        note(loop ? "loop" : "start", voice);
    }
    void stop(int voice) override { note("stop", voice); }
    void pause(int voice) override { note("pause", voice); }
    void resume(int voice) override { note("resume", voice); }
    void setVolume(int voice, float volume) override {
        // std::to_string writes six decimals, so the first four characters of 0.500000 give
        // "0.50".
        calls->push_back("volume" + std::to_string(voice) + "=" + std::to_string(volume).substr(0, 4));
    }
    void setGlobalVolume(float volume) override {
        calls->push_back("global=" + std::to_string(volume).substr(0, 4));
    }
    // The number becomes a std::string first, so the plus joins text and does not move the
    // pointer.
    void note(const char* what, int voice) { calls->push_back(what + std::to_string(voice)); }
};

TEST_F(SourcePlayState, AnAppPauseHoldsThePlayingVoicesAndGivesBackOnlyThose) {
    auto backend = std::make_unique<RecordingBackend>();
    // Taken before the move below, which leaves backend empty.
    const std::shared_ptr<std::vector<std::string>> calls = backend->calls;
    world.installService(std::make_unique<plat::AudioOutput>(world, std::move(backend)));
    plat::AudioSource& playing = newSource(true);
    plat::AudioSource& pausedByTheGame = newSource(true);
    playing.play();
    pausedByTheGame.play();
    pausedByTheGame.pause();
    // Drops the entries from setting up, so the comparison sees only what the app's pause and
    // resume cause.
    calls->clear();
    world.setAppPaused(true);
    world.setAppPaused(false);
    // Voice 1 appears in neither call: it was paused already, and the app's resume must not start
    // it.
    EXPECT_EQ(*calls, (std::vector<std::string>{"pause0", "resume0"}));
    EXPECT_TRUE(pausedByTheGame.isPaused());
}

// The browser build plays silently until the page allows sound; then every voice goes on to the
// device as it stands, and nothing that ended or stopped comes back.
TEST_F(SourcePlayState, ANewBackendTakesEveryVoiceInItsState) {
    plat::AudioSource& music = newSource(true);
    plat::AudioSource& pausedByTheGame = newSource(false);
    plat::AudioSource& stopped = newSource(false);
    music.volume = 0.5f;
    music.play();
    pausedByTheGame.play();
    pausedByTheGame.pause();
    stopped.play();
    stopped.stop();
    output().setGlobalVolume(0.25f);
    auto device = std::make_unique<RecordingBackend>();
    const std::shared_ptr<std::vector<std::string>> calls = device->calls;
    output().replaceBackend(std::move(device));
    // The order matters as well as the content. Each volume comes before its start, so a voice
    // does not begin at a wrong level, and the paused voice is started and then held. The stopped
    // source leaves no entry.
    EXPECT_EQ(*calls, (std::vector<std::string>{"global=0.25", "volume0=0.50", "loop0", "volume1=1.00",
                                                "start1", "pause1"}));
    EXPECT_TRUE(music.isPlaying());
    EXPECT_TRUE(pausedByTheGame.isPaused());
    calls->clear();
    pausedByTheGame.resume();
    EXPECT_EQ(calls->back(), "resume1") << "the new backend is the one the sources now reach";
}

TEST_F(SourcePlayState, ANewBackendDuringAnAppPauseHoldsEveryVoice) {
    plat::AudioSource& music = newSource(true);
    music.play();
    world.setAppPaused(true);
    auto device = std::make_unique<RecordingBackend>();
    const std::shared_ptr<std::vector<std::string>> calls = device->calls;
    output().replaceBackend(std::move(device));
    // The voice was playing when the app paused, so whatever the new backend is told first, its
    // last call must hold the voice.
    EXPECT_EQ(calls->back(), "pause0");
    world.setAppPaused(false);
    EXPECT_EQ(calls->back(), "resume0") << "the app's resume gives the voice back";
}

} // namespace
