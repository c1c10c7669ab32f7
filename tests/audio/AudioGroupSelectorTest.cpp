/*
 * Checks that a selector can stand in for the plain text of its group name when compared,
 * converted or hashed. The isMusic mark takes no part in this, and Equals is stricter than the
 * operators because it accepts only a std::string.
 */
#include "audio/AudioGroupSelector.h"

#include <gtest/gtest.h>

#include <unordered_set>

namespace {

using Vyn::Audio::AudioGroupSelector;

TEST(AudioGroupSelector, ComparesWithTextsExactly) {
    const AudioGroupSelector selector = std::string("HomeMusic");
    EXPECT_FALSE(selector.isMusic);
    EXPECT_TRUE(selector == std::string("HomeMusic"));
    EXPECT_TRUE(std::string("HomeMusic") == selector);
    EXPECT_FALSE(selector != std::string("HomeMusic"));
    EXPECT_FALSE(selector == std::string("homemusic"));
    EXPECT_TRUE(selector != std::string("homemusic"));
    EXPECT_FALSE(selector == std::string("HomeMusic "));
}

TEST(AudioGroupSelector, ActsAsItsNameWhereATextIsExpected) {
    AudioGroupSelector selector{"ButtonClick"};
    selector.isMusic = true;
    // Binding without a cast is the point: it compiles only through the implicit conversion.
    const std::string& text = selector;
    EXPECT_EQ(text, "ButtonClick");
    EXPECT_EQ(selector.ToString(), "ButtonClick");
    EXPECT_EQ(std::hash<AudioGroupSelector>{}(selector), std::hash<std::string>{}("ButtonClick"));
    // The stored selector has isMusic set and the one looked up has not, so finding it needs both
    // the hash and the equality to ignore the mark.
    const std::unordered_set<AudioGroupSelector> names{selector, AudioGroupSelector{"Lose"}};
    EXPECT_EQ(names.count(AudioGroupSelector{"ButtonClick"}), 1u) << "the music mark is not part of the name";
}

TEST(AudioGroupSelector, EqualsOnlyATextOfTheSameName) {
    const AudioGroupSelector selector{"Victory"};
    EXPECT_TRUE(selector.Equals(std::any(std::string("Victory"))));
    EXPECT_FALSE(selector.Equals(std::any(std::string("victory"))));
    // The type held by the any decides first: a selector of the same name is refused, and an empty
    // any gives false instead of throwing.
    EXPECT_FALSE(selector.Equals(std::any(AudioGroupSelector{"Victory"})));
    EXPECT_FALSE(selector.Equals(std::any(3)));
    EXPECT_FALSE(selector.Equals(std::any()));
}

} // namespace
