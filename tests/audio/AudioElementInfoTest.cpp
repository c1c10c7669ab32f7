/*
 * Checks which of an element's two clips is read: the authored one in clip or the run-time one in
 * cacheClip. Reading through Clip() fills an empty cache from the authored clip, and writing
 * through Clip(value) replaces the cache alone.
 */
#include "audio/AudioElementInfo.h"

#include <gtest/gtest.h>

namespace {

using Vyn::Audio::AudioElementInfo;

TEST(AudioElementInfo, ClipReadsTheAuthoredClipOnceAndThenTheCachedOne) {
    AudioElementInfo element;
    element.clip = plat::AudioClip("audio/sfx/a.ogg");
    // This read has a side effect the next check needs: it copies a.ogg into cacheClip.
    EXPECT_EQ(element.Clip(), element.clip);
    EXPECT_EQ(element.cacheClip, element.clip) << "the first read fills the run-time slot";

    element.clip = plat::AudioClip("audio/sfx/edited.ogg");
    EXPECT_EQ(element.Clip().path(), "audio/sfx/a.ogg") << "later reads keep the cached clip";
}

TEST(AudioElementInfo, WrittenClipIsUsedUntilClearedThenTheAuthoredOneReturns) {
    AudioElementInfo element;
    element.clip = plat::AudioClip("audio/sfx/a.ogg");
    element.Clip(plat::AudioClip("audio/sfx/b.ogg"));
    EXPECT_EQ(element.Clip().path(), "audio/sfx/b.ogg");
    EXPECT_EQ(element.Clip().path(), "audio/sfx/b.ogg");
    EXPECT_EQ(element.clip.path(), "audio/sfx/a.ogg") << "the authored clip is never touched";

    // Writing an empty clip empties the cache, so the next read falls back to a.ogg.
    element.Clip(plat::AudioClip());
    EXPECT_EQ(element.Clip().path(), "audio/sfx/a.ogg");
}

TEST(AudioElementInfo, ElementWithoutClipReadsEmpty) {
    AudioElementInfo element;
    // With no authored clip there is nothing to cache, and reading still has to work.
    EXPECT_TRUE(element.Clip().empty());
    EXPECT_FALSE(element.Clip());
}

TEST(AudioClip, NameIsTheFileNameWithoutFolderOrExtension) {
    EXPECT_EQ(plat::AudioClip("audio/music/home_theme.ogg").name(), "home_theme");
    EXPECT_EQ(plat::AudioClip().name(), "");
}

} // namespace
