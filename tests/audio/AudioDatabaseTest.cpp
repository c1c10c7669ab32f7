/*
 * Loads the audio catalogue from JSON and checks what comes out of it: authored values, defaults,
 * recorded instance and error texts. An AssetStore rooted at a content folder finds the file by a
 * name without its extension, and load reads and checks the text. Opening the sound files is a
 * second step, openClips with a ClipLibrary, so a catalogue can load while its clips are absent.
 * The shipped content folder serves the first two tests; later ones write small catalogues into a
 * temporary folder or build one in memory.
 */
#include "tests/support/CaseName.h"
#include "tests/support/TempDir.h"

#include "audio/AudioDatabase.h"
#include "audio/AudioGroupConstrant.h"
#include "platform/engine/AssetStore.h"

#include <gtest/gtest.h>

#include <fstream>

namespace {

using Vyn::Audio::AudioDatabase;
using Vyn::Audio::MusicPlayType;
using Catalogue = ZelvoEngine::Core::GlobalConfigSerialized<AudioDatabase>;

// Walks the list in order and returns the first match, so a later group with the same name is
// never found here. The pointer leads into the caller's vector and holds only while that vector is
// unchanged; nullptr means no group has the name.
template <class Group> const Group* findGroup(const std::vector<Group>& groups, const std::string& name) {
    for (const Group& group : groups) {
        if (group.groupName == name) {
            return &group;
        }
    }
    return nullptr;
}

TEST(AudioDatabase, AuthoredCatalogueLoadsAndBecomesTheInstance) {
    // This has to come before the load, because loading is what records the instance.
    EXPECT_EQ(Catalogue::Instance(), nullptr) << "nothing is recorded before the asset is read";
    plat::AssetStore store(KYRRON_SOURCE_CONTENT_DIR);
    AudioDatabase& catalogue = store.load<AudioDatabase>("audio/catalogue");
    // Comparing addresses shows that the recorded instance is the very object load returned, not a
    // copy of it.
    EXPECT_EQ(Catalogue::Instance(), &catalogue);

    const auto* click = findGroup(catalogue.groups, AudioGroupConstrant::ButtonClick);
    ASSERT_NE(click, nullptr);
    ASSERT_EQ(click->clips.size(), 2u);
    EXPECT_EQ(click->clips[0].weight, 3);
    EXPECT_EQ(click->clips[0].elements[0].clip.path(), "audio/sfx/button_click_a.ogg");

    const auto* victory = findGroup(catalogue.groups, AudioGroupConstrant::Victory);
    ASSERT_NE(victory, nullptr);
    const auto& cheer = victory->clips[0].elements[1];
    EXPECT_FLOAT_EQ(cheer.delay, 0.4f);
    EXPECT_FLOAT_EQ(cheer.volume, 0.4f);
    EXPECT_FALSE(cheer.isLoop);
    EXPECT_TRUE(cheer.cacheClip.empty()) << "the run-time slot is never authored";

    EXPECT_TRUE(
        findGroup(catalogue.groups, AudioGroupConstrant::CountDownRevive)->clips[0].elements[0].isLoop);
    ASSERT_NE(findGroup(catalogue.musics, AudioGroupConstrant::MusicRegion::HomeMusic), nullptr);
    const auto* game = findGroup(catalogue.musics, AudioGroupConstrant::MusicRegion::GameMusic1);
    ASSERT_NE(game, nullptr);
    // A missing playType reads as Sequence, so All can only have come from the authored text.
    EXPECT_EQ(game->clips[0].playType, MusicPlayType::All);
}

TEST(AudioDatabase, EveryShippedClipOpensAndFilesAreShared) {
    plat::AssetStore store(KYRRON_SOURCE_CONTENT_DIR);
    AudioDatabase& catalogue = store.load<AudioDatabase>("audio/catalogue");
    plat::ClipLibrary clips(KYRRON_SOURCE_CONTENT_DIR);
    // Loading left the sound files unopened; this call opens them. The second argument is the
    // catalogue's name for error messages.
    catalogue.openClips(clips, "catalogue.json");
    for (const auto& group : catalogue.musics) {
        for (const auto& set : group.clips) {
            for (const auto& element : set.elements) {
                EXPECT_GT(element.clip.length(), 1.0) << group.groupName << ": music loops last seconds";
            }
        }
    }
    const auto* game = findGroup(catalogue.musics, AudioGroupConstrant::MusicRegion::GameMusic1);
    ASSERT_GE(game->clips.size(), 2u) << "the game scene has two loops to choose from";
    // Comparing data pointers rather than samples is what proves sharing: two separate decodes of
    // one file would hold equal samples at different addresses.
    EXPECT_EQ(game->clips[0].elements[1].clip.data(), game->clips[1].elements[1].clip.data())
        << "the ambience under both is one decoded file";
    for (const auto& group : catalogue.groups) {
        // The at calls throw for a group without sets or elements, so an empty effect group fails
        // the test too.
        EXPECT_GT(group.clips.at(0).elements.at(0).clip.length(), 0.0) << group.groupName;
    }
}

TEST(AudioDatabase, AClipThatCannotBeOpenedNamesTheCatalogueTheGroupAndTheFile) {
    kyrtest::TempDir dir;
    // The stream is a temporary, so it is flushed and closed at the end of this statement, before
    // the store reads the file.
    std::ofstream(dir.path() / "audio.json")
        << R"({"groups": [{"groupName": "Victory", "clips": [{"elements": [{"clip": "gone.ogg"}]}]}]})";
    plat::AssetStore store(dir.path());
    AudioDatabase& catalogue = store.load<AudioDatabase>("audio");
    plat::ClipLibrary clips(dir.path());
    // The error is caught by hand instead of with EXPECT_THROW because its text is checked piece
    // by piece.
    try {
        catalogue.openClips(clips, "audio.json");
        FAIL() << "a missing sound file must not pass";
    } catch (const plat::ContentError& e) {
        const std::string message = e.what();
        // The last piece is the full path: the clip's relative name is resolved against the folder
        // given to the ClipLibrary.
        for (const std::string& part : {std::string("audio.json"), std::string("'groups[0]'"),
                                        std::string("\"Victory\""), (dir.path() / "gone.ogg").string()}) {
            EXPECT_NE(message.find(part), std::string::npos) << part << " in: " << message;
        }
    }
}

TEST(AudioDatabase, MissingFieldsTakeTheirDefaults) {
    kyrtest::TempDir dir;
    std::ofstream(dir.path() / "audio.json")
        << R"({"groups": [{"groupName": "Lose", "clips": [{"elements": [{"clip": "a.ogg"}]}]}],
              "musics": [{"groupName": "HomeMusic", "clips": [{"elements": []}]}]})";
    plat::AssetStore store(dir.path());
    // No a.ogg was written to the folder, yet the load succeeds, since clips are opened only by
    // openClips. The empty elements list is accepted as well, whereas leaving the field out is an
    // error.
    const AudioDatabase& catalogue = store.load<AudioDatabase>("audio");
    const auto& group = catalogue.groups.at(0);
    EXPECT_FLOAT_EQ(group.volume, 1.0f);
    EXPECT_EQ(group.clips.at(0).weight, 1);
    const auto& element = group.clips[0].elements.at(0);
    EXPECT_FLOAT_EQ(element.volume, 1.0f);
    EXPECT_EQ(element.delay, 0.0f);
    EXPECT_FALSE(element.isLoop);
    EXPECT_EQ(catalogue.musics.at(0).clips.at(0).playType, MusicPlayType::Sequence);
}

TEST(AudioDatabase, GroupNameListsKeepArrayOrderAndDuplicates) {
    AudioDatabase catalogue;
    for (const char* name : {"A", "B", "A"}) {
        // The three values are the group's name, its volume and an empty list of clip sets.
        catalogue.groups.push_back({name, 1.0f, {}});
    }
    catalogue.musics.push_back({"HomeMusic", 1.0f, {}});
    EXPECT_EQ(catalogue.ArrayGroupNameSound(), (std::vector<std::string>{"A", "B", "A"}));
    EXPECT_EQ(catalogue.ArrayGroupNameMusics(), (std::vector<std::string>{"HomeMusic"}));
    EXPECT_TRUE(AudioDatabase().ArrayGroupNameSound().empty());
}

// Pairs a faulty catalogue text with a piece of the error message it must cause, usually the
// quoted path of the offending entry.
struct BrokenCatalogue {
    const char* text;
    const char* entry;
};

// GoogleTest finds this by argument type, so it must stay in the struct's namespace; without it a
// failing case would be printed as raw bytes.
void PrintTo(const BrokenCatalogue& c, std::ostream* os) {
    *os << c.entry;
}

class BrokenAudioCatalogue : public ::testing::TestWithParam<BrokenCatalogue> {};

TEST_P(BrokenAudioCatalogue, IsAContentErrorNamingTheFileAndTheEntry) {
    kyrtest::TempDir dir;
    std::ofstream(dir.path() / "audio.json") << GetParam().text;
    plat::AssetStore store(dir.path());
    try {
        store.load<AudioDatabase>("audio");
        FAIL() << "a broken catalogue must not load";
    } catch (const plat::ContentError& e) {
        const std::string message = e.what();
        // The whole path is expected here, not just the file name.
        EXPECT_NE(message.find((dir.path() / "audio.json").string()), std::string::npos) << message;
        EXPECT_NE(message.find(GetParam().entry), std::string::npos) << message;
    }
    // A load that throws must not leave a half-read catalogue recorded as the instance.
    EXPECT_EQ(Catalogue::Instance(), nullptr);
}

// Most cases break one field and expect its path. The two weights 2147483647 and 1 are each valid,
// but their sum, 2147483648, is one more than a 32-bit int can hold, so the error names the whole
// clips list; a weight of -1 is blamed on the weight itself. A number is not accepted for isLoop.
// The last text is cut off and has no entry to name, so only the words about invalid JSON are
// expected.
INSTANTIATE_TEST_SUITE_P(
    Entries, BrokenAudioCatalogue,
    ::testing::Values(
        BrokenCatalogue{R"({"groups": [{"clips": []}]})", "'groups[0].groupName'"},
        BrokenCatalogue{R"({"groups": [{"groupName": ""}]})", "'groups[0].groupName'"},
        BrokenCatalogue{R"({"groups": [{"groupName": "A", "clips": [{}]}]})",
                        "'groups[0].clips[0].elements'"},
        BrokenCatalogue{R"({"groups": [{"groupName": "A", "clips": [{"elements": [{"clip": ""}]}]}]})",
                        "'groups[0].clips[0].elements[0].clip'"},
        BrokenCatalogue{R"({"groups": [{"groupName": "A", "clips": [{"elements": [{"clip": 3}]}]}]})",
                        "'groups[0].clips[0].elements[0].clip'"},
        BrokenCatalogue{R"({"groups": [{"groupName": "A", "clips": [{"elements": [], "weight": -1}]}]})",
                        "'groups[0].clips[0].weight'"},
        BrokenCatalogue{R"({"groups": [{"groupName": "A", "clips": [{"elements": [], "weight": 2147483647},
                                                                     {"elements": [], "weight": 1}]}]})",
                        "'groups[0].clips'"},
        BrokenCatalogue{R"({"groups": [{"groupName": "A", "volume": "loud"}]})", "'groups[0].volume'"},
        BrokenCatalogue{
            R"({"musics": [{"groupName": "M", "clips": [{"elements": [], "playType": "Shuffle"}]}]})",
            "'musics[0].clips[0].playType'"},
        BrokenCatalogue{
            R"({"musics": [{"groupName": "M", "clips": [{"elements": [{"clip": "m.ogg", "isLoop": 1}]}]}]})",
            "'musics[0].clips[0].elements[0].isLoop'"},
        BrokenCatalogue{R"({"groups": {"groupName": "A"}})", "'groups'"},
        BrokenCatalogue{R"({"groups": [)", "not valid JSON"}),
    kyrtest::CaseName());

} // namespace
