/*
 * Checks how saved, requested and chosen level numbers become a live level, and how broken level
 * content is reported. A test writes a small set of levels to a content directory, may put numbers
 * into the save, and then starts the game. From there the observable numbers in content drive
 * things: setting the chosen level saves and loads, setting the unlocked level just saves. The
 * save must therefore be filled before startGame. The later tests damage a file on disk and rely
 * on templates being read when first wanted, not when the catalogue is loaded.
 */
#include "tests/game/GameFixture.h"
#include "tests/support/CaseName.h"

#include "game/GameScenes.h"

#include <fstream>

namespace {

using kyrtest::LevelShape;

// In a template file this reads [[1.0,1.0]], the text that some BrokenNumber cases search for and
// replace; other coordinates here would break them.
const LevelShape kOnePoint{{{1.0f, 1.0f}}};

class Progress : public kyrtest::GameFixture {
protected:
    Kyrron::GameContent& threeLevels() { return loadLevels({kOnePoint, kOnePoint, kOnePoint}); }
    // Stands in for an earlier run, so call it before startGame. It writes to the save itself, so
    // tests that compare write counts take their first count after it.
    void saved(int unlocked, int chosen) {
        save().save<int>("UnlockLevel", unlocked);
        save().save<int>("ChooseLevel", chosen);
    }
};

TEST_F(Progress, FirstRunLoadsLevelOneAndWritesNothing) {
    threeLevels();
    startGame();
    frames(3);
    EXPECT_EQ(content->currentChooseLevel.value(), 1);
    EXPECT_EQ(content->currentUnlockLevel.value(), 1);
    ASSERT_NE(level(), nullptr);
    EXPECT_EQ(level()->levelData->level, 1);
    // The defaults of 1 are not stored merely because the game started.
    EXPECT_EQ(save().writeCount(), 0u);
}

TEST_F(Progress, SavedProgressChoosesTheLevel) {
    // Seven levels keep both 5 and 7 within the catalogue, so neither saved number has to be
    // corrected.
    loadLevels(std::vector<LevelShape>(7, kOnePoint));
    saved(7, 5);
    // Counted after saved(), so the comparison below sees just what starting the game writes.
    const auto writes = save().writeCount();
    startGame();
    EXPECT_EQ(level()->levelData->level, 5);
    EXPECT_EQ(content->currentUnlockLevel.value(), 7);
    EXPECT_EQ(save().writeCount(), writes);
}

// A start level asked for (--level) is played with the levels up to it open, writes nothing and
// is taken once: the game scene loaded again starts from the saved progress.
TEST_F(Progress, AStartLevelIsPlayedOnceWithoutBeingSaved) {
    loadLevels(std::vector<LevelShape>(7, kOnePoint));
    saved(4, 2);
    const auto writes = save().writeCount();
    // The request travels through the store: the test sets the object kept under this key, and the
    // game finds it there when its scene loads.
    plat::ObservableInt& start = store.getOrAdd<plat::ObservableInt>(Kyrron::GameManager::kStartLevel);
    const auto played = [&] {
        return std::pair{level()->levelData->level, content->currentUnlockLevel.value()};
    };

    // The save says 4 unlocked and 2 chosen. Asking for 6 opens max(4, 6) = 6 levels. The next
    // load has no request left and returns to (2, 4). Asking for 3 keeps max(4, 3) = 4 open.
    start.setValue(6);
    startGame();
    EXPECT_EQ(played(), std::pair(6, 6)) << "beyond the saved progress: open up to it";
    world.loadSceneNow(Kyrron::GameScenes::kGameScene);
    EXPECT_EQ(played(), std::pair(2, 4)) << "taken once";
    start.setValue(3);
    world.loadSceneNow(Kyrron::GameScenes::kGameScene);
    EXPECT_EQ(played(), std::pair(3, 4)) << "within it: nothing taken away";
    EXPECT_EQ(save().writeCount(), writes);
}

// Tells what entry the level's controller holds while the level comes to life.
struct EntryAtCreation : plat::Clonable<EntryAtCreation> {
    // Recorded at the moment of creation, because looking at levelData after the start could not
    // tell whether it was set before or after the level came to life.
    const Kyrron::LevelData* seen = nullptr;
    void onCreated() override { seen = object().getComponent<Kyrron::LevelManager>()->levelData; }
};

TEST_F(Progress, LevelComesToLifeKnowingItsEntry) {
    threeLevels();
    saved(3, 2);
    const Kyrron::LevelData* entry = content->levels.find(2);
    ASSERT_NE(entry, nullptr);
    const plat::SceneObject* levelTemplate = content->levels.templateOf(*entry);
    ASSERT_NE(levelTemplate, nullptr);
    // The component goes onto the template, so the level made from it carries a copy. This has to
    // happen before startGame creates that level; the template is handed out as const, hence the
    // cast.
    const_cast<plat::SceneObject*>(levelTemplate)->addComponent<EntryAtCreation>();
    startGame();
    ASSERT_NE(level(), nullptr);
    // Compares addresses: the level must point at the catalogue's own entry, not at a copy of it.
    EXPECT_EQ(level()->object().getComponent<EntryAtCreation>()->seen, entry);
}

TEST_F(Progress, ReassigningTheChosenLevelSavesAndReloadsAFreshInstance) {
    threeLevels();
    startGame();
    // A Ref tests false once its object is gone, so it can be checked after the reload, where a
    // raw pointer would dangle.
    plat::Ref<Kyrron::LevelManager> first = level();
    first->IsEndGame = true;
    // The value is already 1. Setting it again must still notify, because that is how a level is
    // replayed.
    content->currentChooseLevel.setValue(1);
    EXPECT_FALSE(first) << "the old instance is destroyed by the load";
    ASSERT_NE(level(), nullptr);
    EXPECT_FALSE(level()->IsEndGame) << "a replay starts from the template's state";
    EXPECT_EQ(save().load<int>("ChooseLevel", 0), 1);
    // One write for the chosen level; the unlocked level is not written along with it.
    EXPECT_EQ(save().writeCount(), 1u);
    // Counting after another frame would also reveal an old level left behind or a second one
    // loaded late.
    world.frame();
    int levels = 0;
    world.forEachLoadedObject(
        [&](plat::SceneObject& o) { levels += o.getComponent<Kyrron::LevelManager>() ? 1 : 0; });
    EXPECT_EQ(levels, 1);
}

TEST_F(Progress, RaisingTheUnlockedLevelSavesWithoutReloading) {
    threeLevels();
    startGame();
    Kyrron::LevelManager* live = level();
    content->currentUnlockLevel.setValue(2);
    // The same address shows that the level was not replaced; the pointer is compared and not
    // followed.
    EXPECT_EQ(level(), live);
    EXPECT_EQ(save().load<int>("UnlockLevel", 0), 2);
}

TEST_F(Progress, AfterTeardownChangesNeitherSaveNorLoad) {
    threeLevels();
    startGame();
    Kyrron::LevelManager* live = level();
    world.destroy(world.findFirst<Kyrron::GameManager>()->object());
    // Lets the manager's teardown finish before the numbers change, so that nothing is left
    // listening to them.
    world.frame();
    content->currentChooseLevel.setValue(2);
    content->currentUnlockLevel.setValue(3);
    EXPECT_EQ(save().writeCount(), 0u);
    // The level outlives the manager, and the list would show a second level or a different one
    // had the change caused a load.
    EXPECT_EQ(world.findAll<Kyrron::LevelManager>(), std::vector<Kyrron::LevelManager*>{live})
        << "nothing loaded";
}

// Numbers put into the save and those expected after the start, in a catalogue of three levels.
struct OutOfRange {
    int unlocked;
    int chosen;
    int expectUnlocked;
    int expectChosen;
};

// GoogleTest finds this by argument-dependent lookup, so it must stay in the namespace of its
// struct; without it a failure would show the struct as raw bytes.
void PrintTo(const OutOfRange& c, std::ostream* os) {
    *os << "unlocked " << c.unlocked << " chosen " << c.chosen;
}

class SavedOutOfRange : public Progress, public ::testing::WithParamInterface<OutOfRange> {};

TEST_P(SavedOutOfRange, ComesBackToTheNearestValidLevel) {
    threeLevels();
    saved(GetParam().unlocked, GetParam().chosen);
    startGame();
    EXPECT_EQ(content->currentUnlockLevel.value(), GetParam().expectUnlocked);
    EXPECT_EQ(content->currentChooseLevel.value(), GetParam().expectChosen);
    ASSERT_NE(level(), nullptr);
    EXPECT_EQ(level()->levelData->level, GetParam().expectChosen);
}

// The unlocked number is brought into 1 to 3 first, then the chosen one into 1 to unlocked. Saved
// 2 and 3 give 2 and 2: level 3 exists but is locked. Saved 0 and -4 give 1 and 1.
INSTANTIATE_TEST_SUITE_P(Game, SavedOutOfRange,
                         ::testing::Values(OutOfRange{40, 40, 3, 3}, OutOfRange{2, 3, 2, 2},
                                           OutOfRange{0, -4, 1, 1}, OutOfRange{3, 0, 3, 1}),
                         kyrtest::CaseName());

// Like OutOfRange, but the bad number is chosen while the game runs instead of being read from the
// save.
struct NoEntry {
    int unlocked;
    int chosen;
    int expectChosen;
};

void PrintTo(const NoEntry& c, std::ostream* os) {
    *os << "unlocked " << c.unlocked << " chosen " << c.chosen;
}

class ChoosingWithoutEntry : public Progress, public ::testing::WithParamInterface<NoEntry> {};

TEST_P(ChoosingWithoutEntry, LoadsTheNearestUnlockedLevel) {
    threeLevels();
    // Level 1 is a valid start, so what follows comes from the choice made afterwards.
    saved(GetParam().unlocked, 1);
    startGame();
    content->currentChooseLevel.setValue(GetParam().chosen);
    // The observable itself is corrected, and the save below receives the corrected number, not
    // the one asked for.
    EXPECT_EQ(content->currentChooseLevel.value(), GetParam().expectChosen);
    ASSERT_NE(level(), nullptr);
    EXPECT_EQ(level()->levelData->level, GetParam().expectChosen);
    EXPECT_EQ(save().load<int>("ChooseLevel", 0), GetParam().expectChosen);
}

// With two levels unlocked, 9 becomes 2 although a third exists; 0 and -5 become 1.
INSTANTIATE_TEST_SUITE_P(Game, ChoosingWithoutEntry,
                         ::testing::Values(NoEntry{3, 9, 3}, NoEntry{2, 9, 2}, NoEntry{1, 4, 1},
                                           NoEntry{3, 0, 1}, NoEntry{2, -5, 1}),
                         kyrtest::CaseName());

TEST_F(Progress, RebuildFromTemplatesAndPictures) {
    threeLevels();
    Kyrron::LevelContainerData& catalogue = content->levels;
    // A copy taken before the rebuild, to compare the rebuilt entries with.
    const auto templates = catalogue.templates;
    catalogue.icon = {"a.png", "b.png", "c.png"};
    // Rebuilds the entries by pairing the template and the picture at the same index and numbering
    // them from 1.
    catalogue.squid();
    ASSERT_EQ(catalogue.levels.size(), 3u);
    for (int k = 0; k < 3; ++k) {
        EXPECT_EQ(catalogue.levels[k].level, k + 1);
        EXPECT_EQ(catalogue.levels[k].levelTemplate, templates[k]);
    }
    EXPECT_EQ(catalogue.levels[2].icon, "c.png");
    EXPECT_EQ(catalogue.levels[0].LevelLabel(), "Level 1");

    // Two pictures for three templates: the rebuild is refused as a whole, so the entries keep
    // their earlier pictures.
    catalogue.icon = {"x.png", "y.png"};
    catalogue.squid();
    EXPECT_EQ(catalogue.levels[2].icon, "c.png") << "too few pictures: the catalogue stays";

    // Renumbering follows the place in the list and leaves the rest of the entry alone: the former
    // third entry becomes level 1 and keeps its template.
    std::swap(catalogue.levels[0], catalogue.levels[2]);
    catalogue.renumber();
    EXPECT_EQ(catalogue.levels[0].level, 1);
    EXPECT_EQ(catalogue.levels[0].levelTemplate, templates[2]);
}

struct BrokenCatalogue {
    const char* name;
    const char* catalogue;
    const char* mentions;
};

// The catalogue and every template it names, as the linter and the shipped-levels test read them.
void readInFull(const Kyrron::GameContent& content) {
    for (const Kyrron::LevelData& entry : content.levels.levels) {
        // Following the template reference is what reads its file, so a broken template throws
        // here. The object itself is not needed.
        static_cast<void>(*entry.levelTemplate);
    }
}

class BrokenContent : public Progress, public ::testing::WithParamInterface<BrokenCatalogue> {};

TEST_P(BrokenContent, NamesTheFileAndTheEntry) {
    threeLevels();
    // Replaces the valid catalogue that threeLevels wrote. The temporary stream closes at the end
    // of the statement, so the text is on disk before the load.
    std::ofstream(contentDir.path() / "levels" / "catalogue.json") << GetParam().catalogue;
    std::ofstream(contentDir.path() / "levels" / "bad.json")
        << R"({"points": [], "line": {"color": "#FFFFFFFF"}})";
    try {
        readInFull(Kyrron::GameContent::load(store, nullptr));
        FAIL() << "expected a content error";
    } catch (const plat::ContentError& e) {
        EXPECT_NE(std::string(e.what()).find(GetParam().mentions), std::string::npos) << e.what();
    }
}

// List indices in messages count from 0 while levels count from 1, so levels[1] must be level 2.
// The cases with a missing or pointless template file depend on readInFull, since the catalogue
// alone does not open templates.
INSTANTIATE_TEST_SUITE_P(
    Game, BrokenContent,
    ::testing::Values(
        BrokenCatalogue{
            "Gap", R"({"levels": [{"level": 1, "icon": "i", "template": "level_1"},
                                             {"level": 3, "icon": "i", "template": "level_2"}]})",
            "catalogue.json: entry 'levels[1].level': is 3 but the entry at this place must be level 2"},
        BrokenCatalogue{"Empty", R"({"levels": []})",
                        "catalogue.json: entry 'levels': the catalogue holds no level"},
        BrokenCatalogue{"EmptyIcon", R"({"levels": [{"level": 1, "icon": "", "template": "level_1"}]})",
                        "entry 'levels[0].icon': is empty"},
        BrokenCatalogue{"MissingTemplate", R"({"levels": [{"level": 1, "icon": "i"}]})",
                        "entry 'levels[0].template': is missing"},
        BrokenCatalogue{"NoSuchTemplateFile",
                        R"({"levels": [{"level": 1, "icon": "i", "template": "nope"}]})",
                        "nope.json: cannot be opened"},
        BrokenCatalogue{"TemplateWithoutPoints",
                        R"({"levels": [{"level": 1, "icon": "i", "template": "bad"}]})",
                        "bad.json: entry 'points': a level needs at least one target point"},
        BrokenCatalogue{"NotJson", "{levels", "catalogue.json: not valid JSON"}),
    [](const auto& info) { return std::string(info.param.name); });

// The numbers of a level, each pushed out of its range in the text of a valid template.
struct BrokenNumber {
    const char* name;
    const char* from;
    // A string that owns its text, because two cases build theirs at run time and a pointer to
    // such a temporary would dangle.
    std::string to;
    const char* mentions;
};

// The first point is written outside the loop so that commas fall between points: 3 gives
// [[0,0],[0,0],[0,0]]. A count below 1 still gives one point.
std::string manyPoints(int count) {
    std::string points = "[[0,0]";
    for (int i = 1; i < count; ++i) {
        points += ",[0,0]";
    }
    return points + "]";
}

// A file that cannot be opened yields an empty string, which the caller's search then reports.
std::string readText(const std::filesystem::path& file) {
    std::ifstream in(file);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

class BrokenLevelNumber : public Progress, public ::testing::WithParamInterface<BrokenNumber> {};

TEST_P(BrokenLevelNumber, IsAContentErrorNamingTheFileAndTheField) {
    threeLevels();
    const auto file = contentDir.path() / "levels" / "level_2.json";
    // The file is edited as text, because a number such as 1e400 does not fit the double a parsed
    // JSON value would hold.
    std::string text = readText(file);
    const auto at = text.find(GetParam().from);
    // Without this a changed template format would leave nothing to replace, and the case would no
    // longer test its number.
    ASSERT_NE(at, std::string::npos) << text;
    text.replace(at, std::string_view(GetParam().from).size(), GetParam().to);
    std::ofstream(file, std::ios::trunc) << text;
    // Level 2 has not been wanted before, so this call is the first to read the damaged file. It
    // returns null instead of throwing and keeps the message in brokenTemplate().
    EXPECT_EQ(content->levels.templateOf(*content->levels.find(2)), nullptr) << "accepted " << GetParam().to;
    ASSERT_TRUE(content->levels.brokenTemplate());
    const std::string& message = *content->levels.brokenTemplate();
    EXPECT_EQ(message.rfind(file.string() + ": ", 0), 0u) << message;
    EXPECT_NE(message.find(GetParam().mentions), std::string::npos) << message;
}

// 1e400 exceeds a double and fails while the text is parsed; 1e39 fits a double but not a float,
// whose largest value is about 3.4e38, so a later check reports it. The radius limit is exclusive:
// 10 is refused. 2000000000 still fits a 32-bit int, so the range check refuses it, not an
// overflow. 10001 points is one too many.
INSTANTIATE_TEST_SUITE_P(
    Game, BrokenLevelNumber,
    ::testing::Values(
        BrokenNumber{"BeyondADouble", "\"touchRadius\":0.5", "\"touchRadius\":1e400",
                     "entry 'touchRadius': the number 1e400 is beyond the range of a number"},
        BrokenNumber{"BeyondAFloat", "\"touchRadius\":0.5", "\"touchRadius\":1e39",
                     "entry 'touchRadius': is 1e+39, out of range"},
        BrokenNumber{"RadiusTheSizeOfTheField", "\"touchRadius\":0.5", "\"touchRadius\":10",
                     "entry 'touchRadius': is 10; it must be below the play field's height, 10"},
        BrokenNumber{"PointOffTheField", "[[1.0,1.0]]", "[[1.0,5.5]]",
                     "entry 'points[0]': the point [1, 5.5] lies outside the play field"},
        BrokenNumber{"PointBeyondADouble", "[[1.0,1.0]]", "[[1.0,-1e999]]",
                     "entry 'points[0][1]': the number -1e999 is beyond the range of a number"},
        BrokenNumber{"HugeBuffer", "\"maxPoint\":300", "\"maxPoint\":2000000000",
                     "entry 'maxPoint': is 2000000000; it must be from 1 to 10000"},
        BrokenNumber{"TooManyPoints", "[[1.0,1.0]]", manyPoints(10001),
                     "entry 'points': holds 10001 target points; a level may have at most 10000"},
        BrokenNumber{"NestedTooDeep", "[[1.0,1.0]]", std::string(100000, '[') + std::string(100000, ']'),
                     "nested more than 64 levels deep"}),
    [](const auto& info) { return std::string(info.param.name); });

class RigWithout : public Progress, public ::testing::WithParamInterface<const char*> {};

TEST_P(RigWithout, AnAnimationALevelPlaysIsBrokenContent) {
    // The smallest character that satisfies the levels. A case removes one animation and leaves
    // the other two, so the message has to name the right one.
    nlohmann::json rig = nlohmann::json::parse(R"({"bones": [{"name": "root"}], "slots": [], "animations": {
        "idle": {"duration": 1}, "action_2": {"duration": 1}, "action_2_loop": {"duration": 1}}})");
    rig["animations"].erase(GetParam());
    std::ofstream(contentDir.path() / "skeletons" / "character.json") << rig.dump();
    try {
        // The character is replaced before the templates are read, as reading a template is what
        // checks it. Level 1 comes first, so the error names its file.
        readInFull(threeLevels());
        FAIL() << "accepted a character without \"" << GetParam() << "\"";
    } catch (const plat::ContentError& e) {
        const std::string expected =
            "level_1.json: entry 'character.skeleton': the skeleton \"skeletons/character\" has "
            "no animation \"" +
            std::string(GetParam()) + "\"";
        EXPECT_NE(std::string(e.what()).find(expected), std::string::npos) << e.what();
    }
}

TEST_F(Progress, ACatalogueThatCannotBeReadLeavesTheOneHeld) {
    Kyrron::LevelContainerData& catalogue = threeLevels().levels;
    // The first entry is valid and the second is not, so the load fails partway; filling the held
    // list entry by entry would leave it damaged.
    std::ofstream(contentDir.path() / "levels" / "catalogue.json")
        << R"({"levels": [{"level": 1, "icon": "i", "template": "level_1"}, {"level": 2, "icon": ""}]})";
    EXPECT_THROW(catalogue.load(contentDir.path() / "levels" / "catalogue.json",
                                Kyrron::LevelTemplateLoader({store, nullptr})),
                 plat::ContentError);
    ASSERT_EQ(catalogue.count(), 3);
    // The loader passed above was a temporary and is gone by now; this entry must still reach its
    // template.
    EXPECT_NE(catalogue.templateOf(catalogue.levels[2]), nullptr) << "its entries still read their templates";
}

// Start-up reads the catalogue only; a broken template is named when its level is first wanted,
// and the level being played stays.
TEST_F(Progress, ABrokenTemplateIsNamedWhenItsLevelIsFirstNeeded) {
    threeLevels();
    std::ofstream(contentDir.path() / "levels" / "level_2.json")
        << R"({"points": [], "line": {"color": "#FFFFFFFF"}})";
    // Level 2 has to be unlocked, or choosing it below would be corrected to level 1 and the
    // broken file would not be read.
    saved(3, 1);
    EXPECT_EQ(content->levels.templatesRead(), 0) << "loading the catalogue reads no template";
    startGame();
    ASSERT_NE(level(), nullptr);
    EXPECT_EQ(content->levels.templatesRead(), 1) << "only the level played";
    EXPECT_FALSE(content->levels.brokenTemplate());

    // The failure does not escape through setValue: it is kept as a message, logged, and the live
    // level is left in place.
    content->currentChooseLevel.setValue(2);
    ASSERT_TRUE(content->levels.brokenTemplate());
    const std::string expected = "level_2.json: entry 'points': a level needs at least one target point";
    EXPECT_NE(content->levels.brokenTemplate()->find(expected), std::string::npos)
        << *content->levels.brokenTemplate();
    ASSERT_NE(level(), nullptr);
    EXPECT_EQ(level()->levelData->level, 1) << "level 1 is still the live one";
    ASSERT_FALSE(logLines().empty());
    EXPECT_TRUE(logLines().back().starts_with("broken content: ")) << logLines().back();

    content->currentChooseLevel.setValue(3);
    EXPECT_EQ(level()->levelData->level, 3) << "the other levels still load";
}

// These must match the keys in the test's character. A misspelt name would erase nothing, the
// content would load, and the case would fail.
INSTANTIATE_TEST_SUITE_P(Game, RigWithout, ::testing::Values("idle", "action_2", "action_2_loop"),
                         kyrtest::CaseName());

} // namespace
