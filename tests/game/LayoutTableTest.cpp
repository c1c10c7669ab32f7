// The game screen's layout table: what reading refuses, in the words it says it, and what building
// makes of the entries.
#include "framework/ui/ZvButton.h"
#include "game/GameScreenBuilder.h"
#include "game/ScreenElements.h"
#include "platform/engine/ContentError.h"
#include "platform/render/DesignResolution.h"
#include "platform/ui/UiImage.h"
#include "platform/ui/UiText.h"
#include "tests/game/GameFixture.h"
#include "tests/support/CaseName.h"

#include <gtest/gtest.h>

#include <fstream>
#include <iterator>

namespace {

namespace fs = std::filesystem;

// One change to the shipped table, and what reading it must then say after the file's name.
struct BrokenEntry {
    const char* name;
    // Must match the shipped file's text exactly, spaces included; the first occurrence is the one
    // replaced.
    const char* from;
    // An empty replacement removes the matched text, which is how the cases for missing fields are
    // made.
    const char* to;
    // The whole message after the file's name and a colon, compared in full, so any change of
    // wording in the reader has to be repeated here.
    const char* message;
};

// The numbers in the messages are positions in the shipped table, so inserting or moving an entry
// there changes them. For example, DuplicateName renames elements[2] from Skip to Replay, and the
// message points back to elements[1], which already has that name. Each case makes one change, so
// that the refusal can have one cause.
const BrokenEntry kBroken[] = {
    {"UnknownKind", R"("name": "Title", "kind": "text")", R"("name": "Title", "kind": "label")",
     R"(entry 'elements[0].kind': "label" is not one of text, picture, control, switch, panel, backdrop, )"
     R"(level list, object)"},
    {"ParentMissing", R"("parent": "EndPanel", "text")", R"("parent": "EndPanle", "text")",
     R"(entry 'elements[5].parent': "EndPanle" is no element above this one (parents come first))"},
    {"ParentBelowItsChild", R"("parent": "NoInternet", )", R"("parent": "NoInternetIcon", )",
     R"(entry 'elements[13].parent': "NoInternetIcon" is no element above this one (parents come first))"},
    {"ParentThatHoldsNothing", R"("kind": "picture", "parent": "NoInternetCard")",
     R"("kind": "picture", "parent": "Title")",
     R"(entry 'elements[14].parent': "Title" is a text, which holds no elements (panels, backdrops and )"
     R"(level lists do))"},
    {"DuplicateName", R"("name": "Skip")", R"("name": "Replay")",
     R"(entry 'elements[2].name': "Replay" is already the name of elements[1])"},
    {"EmptyName", R"("name": "EndTitle")", R"("name": "")",
     "entry 'elements[5].name': must not be empty: scripts and the wiring find elements by name"},
    {"FieldOfAnotherKind", R"("text": "LEVEL")", R"("label": "LEVEL")",
     "entry 'elements[0].label': is no field of a text (it takes name, kind, parent, order, anchor, at, "
     "size, text, fontSize, colour)"},
    {"PlaceMissing", R"("at": [108, 80], )", "", "entry 'elements[1].at': is missing"},
    {"SizeZero", R"("size": [460, 500])", R"("size": [460, 0])",
     "entry 'elements[4].size': must be above 0 and at most the design screen (720 x 1280)"},
    {"SizeBeyondTheScreen", R"("size": [460, 500])", R"("size": [460, 5000])",
     "entry 'elements[4].size': must be above 0 and at most the design screen (720 x 1280)"},
    {"FarOffItsAnchor", R"("at": [0, -150])", R"("at": [0, -15000])",
     "entry 'elements[4].at': lies more than a design screen (720 x 1280) from its anchor"},
    {"AnchorOffTheParent", R"("anchor": [0.5, 0])", R"("anchor": [0.5, 2])",
     "entry 'elements[0].anchor': must lie between 0 and 1: a point of the parent's rect"},
    {"ThreeNumbers", R"("at": [0, 80])", R"("at": [0, 80, 1])",
     "entry 'elements[0].at': expected two numbers, [x, y]"},
    {"TextForANumber", R"("at": [0, 80])", R"("at": [0, "80"])",
     "entry 'elements[0].at[1]': expected a number"},
    {"FontSizeZero", R"("fontSize": 44)", R"("fontSize": 0)",
     "entry 'elements[0].fontSize': must be above 0 and at most 256"},
    {"FontSizeBeyondAFloat", R"("fontSize": 44)", R"("fontSize": 1e39)",
     "entry 'elements[0].fontSize': is 1e+39, out of range"},
    {"OrderNotWhole", R"("order": 120})", R"("order": 120.5})",
     "entry 'elements[4].order': expected a whole number"},
    {"UnknownColour", R"("colour": "quiet")", R"("colour": "grey")",
     R"(entry 'elements[16].colour': "grey" is not one of label, quiet, shade)"},
    {"BackdropWithoutColour", R"("colour": "shade", )", "",
     "entry 'elements[12].colour': is missing: a backdrop is a colour"},
    {"UnknownArt", R"("icon_skip")", R"("icon_skipp")",
     R"(entry 'elements[2].icon': "icon_skipp" is no piece of the art (content/art/*.svg))"},
    {"AControlTheWiringNeeds", R"("name": "Retry")", R"("name": "Try again")",
     R"(the screen needs a control named "Retry", which the table lacks)"},
    {"AnElementOfAnotherKind", R"("name": "Celebration", "kind": "object")",
     R"("name": "Celebration", "kind": "level list")",
     R"(entry 'elements[8]': "Celebration" is a level list, but the screen needs an object of that name)"},
};

// Reads the file whole through stream buffer iterators, which keep the white space that the search
// strings depend on.
std::string readText(const fs::path& file) {
    std::ifstream in(file);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

// Gives each case a content folder of its own, holding just the altered table, so the shipped file
// is read but not written.
class BrokenLayout : public ::testing::TestWithParam<BrokenEntry> {
protected:
    // Declared before the store, which takes this folder's path when it is constructed; swapping
    // the two would read the path too early.
    kyrtest::TempDir contentDir{"kyrron-layout"};
    plat::AssetStore store{contentDir.path()};
};

TEST_P(BrokenLayout, IsAContentErrorNamingTheFileAndTheEntry) {
    std::string text = readText(fs::path(KYRRON_SOURCE_CONTENT_DIR) / "screens" / "game.json");
    const auto at = text.find(GetParam().from);
    // Stops the case when the shipped table has changed and the text to alter is gone. Without it,
    // replace would be called with npos and throw an exception that says nothing of the cause.
    ASSERT_NE(at, std::string::npos) << "the shipped table no longer holds " << GetParam().from;
    // Removes as many characters as the searched text has and puts in the new text, whose length
    // may differ.
    text.replace(at, std::string_view(GetParam().from).size(), GetParam().to);
    const fs::path file = contentDir.path() / "screens" / "game.json";
    fs::create_directories(file.parent_path());
    // The unnamed stream is destroyed at the end of this statement, which flushes and closes the
    // file before loadLayout reads it.
    std::ofstream(file) << text;
    try {
        Kyrron::GameScreenBuilder::loadLayout(store);
        // Reached when loading did not throw. An exception of another type passes the handler
        // below and fails the test as well.
        FAIL() << "accepted " << GetParam().to;
    } catch (const plat::ContentError& e) {
        // The expected name is the full path in the temporary folder, so the message has to lead
        // to the file that was read and not just to its last part.
        EXPECT_EQ(e.what(), file.string() + ": " + GetParam().message);
    }
}

INSTANTIATE_TEST_SUITE_P(Game, BrokenLayout, ::testing::ValuesIn(kBroken), kyrtest::CaseName());

// A small table of every placed kind, built under a screen root offset from the screen's middle.
class LaidOut : public kyrtest::GameFixture {
protected:
    // Order matters here: the levels fill the optional content, then the table is read, and then
    // the elements are built from both.
    LaidOut() {
        loadLevels({kyrtest::LevelShape{{{1.0f, 1.0f}}}});
        // Go and Flip share order 21, so their order as children can come from their place in the
        // table alone. Shade gives no size, and Words gives no parent; the tests below rely on
        // both omissions.
        const nlohmann::json json = nlohmann::json::parse(R"({"elements": [
            {"name": "Card", "kind": "panel", "anchor": [0, 0], "at": [200, 300], "size": [300, 400], "order": 10},
            {"name": "Shade", "kind": "backdrop", "parent": "Card", "colour": "shade", "order": 20},
            {"name": "Go", "kind": "control", "parent": "Shade", "label": "Go", "icon": "icon_play",
             "at": [0, 100], "size": [200, 80], "order": 21},
            {"name": "Flip", "kind": "switch", "parent": "Shade", "at": [0, -100], "size": [150, 72], "order": 21},
            {"name": "Words", "kind": "text", "text": "Hello", "fontSize": 30, "at": [0, 0], "size": [100, 40],
             "order": 10}]})");
        // The second argument is the name the reader uses for the source; no file of that name is
        // opened.
        table.readFields(plat::FieldReader(json, "test.json"));
        // Builds the elements inside the creation callback, under the root it hands over. The
        // lambda captures by reference, which is enough because the elements are used again right
        // after createObject returns.
        world.createObject("Screen", nullptr, [&](plat::SceneObject& root) {
            elements.emplace(Kyrron::ScreenElements::build(world, root, table, *content));
        });
    }

    // The rect comes back in screen units with its minimum corner and size, not relative to the
    // parent.
    plat::UiRect rectOf(const std::string& name) const {
        return elements->get<plat::UiElement>(name).screenRect();
    }

    Kyrron::LayoutTable table;
    // Optional because the elements come from build, which needs the root object, and that exists
    // only in the constructor's body.
    std::optional<Kyrron::ScreenElements> elements;
};

TEST_F(LaidOut, EveryEntryBecomesAChildOfItsParentInTheTablesOrder) {
    const plat::SceneObject& card = elements->object("Card");
    // The backdrop is larger than the card on screen but still its child in the tree, so it goes
    // with the card.
    ASSERT_EQ(card.children().size(), 1u);
    EXPECT_EQ(card.children()[0].get(), &elements->object("Shade"));
    const auto& shade = elements->object("Shade").children();
    ASSERT_EQ(shade.size(), 2u);
    EXPECT_EQ(shade[0]->name(), "Go");
    EXPECT_EQ(shade[1]->name(), "Flip");
    EXPECT_EQ(elements->object("Words").parent(), card.parent()) << "no parent: the screen's root";
    EXPECT_EQ(elements->get<plat::UiText>("Words").text, "Hello");
}

TEST_F(LaidOut, ABackdropCoversTheWholeDesignScreenWhereverItsParentIs) {
    // Card is 300 x 400 and set off from a corner, so a backdrop that took its parent's rect would
    // fail here.
    EXPECT_EQ(rectOf("Shade"), (plat::UiRect{{0.0f, 0.0f}, plat::kDesignResolution}));
    EXPECT_TRUE(elements->get<plat::UiImage>("Shade").raycastTarget) << "it takes every touch";
}

TEST_F(LaidOut, AControlsIconAndLabelLieSideBySideInsideItsBody) {
    ASSERT_NE(elements->object("Go").getComponent<ZelvoEngine::ZvButton>(), nullptr);
    const plat::UiRect body = rectOf("Go");
    // Go has no anchor of its own and is centred on Shade, whose middle is (360, 640). Its offset
    // [0, 100] moves that to (360, 740), and half of its size, (100, 40), taken off gives the
    // minimum corner (260, 700).
    EXPECT_EQ(body, (plat::UiRect{{260.0f, 700.0f}, {200.0f, 80.0f}}));
    const auto& pieces = elements->object("Go").children();
    ASSERT_EQ(pieces.size(), 2u);
    // The label is the first child and the icon the second, although the icon lies on the left:
    // the indices follow the order of creation, not the place on screen.
    const plat::UiRect label = pieces[0]->getComponent<plat::UiText>()->screenRect();
    const plat::UiRect icon = pieces[1]->getComponent<plat::UiImage>()->screenRect();
    // Only the horizontal extent is checked, and a piece may touch the body's edge.
    for (const plat::UiRect& piece : {label, icon}) {
        EXPECT_GE(piece.min.x, body.min.x);
        EXPECT_LE(piece.max().x, body.max().x);
    }
    EXPECT_LE(icon.max().x, label.min.x) << "the icon at the left end, the label to its right";
}

TEST_F(LaidOut, ASwitchsOnFaceCoversItsOffFaceAndLetsTheTouchThrough) {
    // The mark is the ON face, a child laid over the switch, so the OFF face can stay in place
    // beneath it.
    const plat::SceneObject& mark = elements->switchMark("Flip");
    EXPECT_EQ(mark.parent(), &elements->object("Flip"));
    const auto& face = *mark.getComponent<plat::UiImage>();
    EXPECT_EQ(face.screenRect(), rectOf("Flip"));
    EXPECT_FALSE(face.raycastTarget) << "the switch itself takes the click";
    // The OFF text is expected as the switch's first child, so another piece created before it
    // would break this lookup.
    const auto* off = elements->object("Flip").children()[0]->getComponent<plat::UiText>();
    ASSERT_NE(off, nullptr);
    EXPECT_EQ(off->text, "OFF");
    // The ON face needs the higher sorting order, or the OFF text would show through it.
    EXPECT_GT(face.sortingOrder, off->sortingOrder);
    // The ON text hangs under the mark, so it appears and disappears with the face.
    EXPECT_EQ(mark.children()[0]->getComponent<plat::UiText>()->text, "ON");
}

// The table's needs list what the wiring reads; reading past them is a programming error, which
// stops the run naming the element rather than running on into a null reference.
TEST_F(LaidOut, WiringAnElementTheTableLacksStopsTheRunNamingIt) {
    // Each death check runs its statement in a child process, so the fixture survives for the next
    // one, and the second argument is a pattern sought in what the child wrote to the error
    // stream. The four calls cover a name that is absent, and names that exist but lack the asked
    // component, the switch's mark or the level list.
    EXPECT_DEATH(elements->object("Share"), "no element \"Share\"");
    EXPECT_DEATH(elements->get<ZelvoEngine::ZvButton>("Words"), "the element \"Words\" is of another kind");
    EXPECT_DEATH(elements->switchMark("Go"), "\"Go\" is no switch");
    EXPECT_DEATH(elements->levelList("Flip"), "\"Flip\" is no level list");
}

} // namespace
