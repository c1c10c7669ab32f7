/*
 * Exercises the helpers of SceneObjectExtensions: whether a reference is still alive, component
 * searches up and down an object tree, a pool search from back to front, layers, destroying
 * children, and component type names. Most tests build a small tree in the fixture's world, call a
 * helper and compare the result with objects they still hold. Found components are often turned
 * into strings, so that one comparison checks content and order together. Destruction has two
 * stages: references read empty right after world.destroy, while frames(1) runs the end of the
 * frame, so it matters on which side of frames(1) a check stands.
 */
#include "utilities/SceneObjectExtensions.h"
#include "tests/support/CaseName.h"

#include "platform/render/Camera.h"
#include "platform/render/SpriteRenderer.h"
#include "tests/support/TestWorld.h"

#include <gtest/gtest.h>

#include <stdexcept>
#include <string>
#include <vector>

namespace {

using plat::Ref;
using plat::SceneObject;

// Has no tie to plat::Component, so a component pointer does not convert to it implicitly. The
// pure virtual label() makes it abstract, which is what the interface queries demand of their type
// argument.
class Clickable {
public:
    virtual ~Clickable() = default;
    virtual std::string label() const = 0;
};

// A component that implements Clickable, and one that does not.
class Button : public plat::Clonable<Button>, public Clickable {
public:
    explicit Button(std::string text = "") : text_(std::move(text)) {}
    std::string label() const override { return text_; }

private:
    std::string text_;
};

class Marker : public plat::Clonable<Marker> {
public:
    // In the initializer the tag in brackets is the parameter, which hides the member of the same
    // name.
    explicit Marker(std::string tag = "") : tag(std::move(tag)) {}
    std::string tag;
};

// Keeps the order of the found list, so comparing the result checks the order of a query as well
// as its content. Entries are dereferenced unchecked: a null entry would crash the test instead of
// failing it.
std::vector<std::string> labels(const std::vector<Clickable*>& found) {
    std::vector<std::string> text;
    for (const Clickable* c : found) {
        text.push_back(c->label());
    }
    return text;
}

class SceneObjectExtensionsTest : public kyrtest::TestWorld {};

TEST_F(SceneObjectExtensionsTest, IsDestroyedFromTheDestroyCallOn) {
    auto& object = world.createObject("Holder");
    auto& kept = object.addComponent<Marker>();
    auto& dropped = object.addComponent<Button>("b");
    const Ref<Marker> keptRef = kept;
    const Ref<Button> droppedRef = dropped;
    // Refers to the Clickable part of the Button, whose address may differ from that of the whole
    // component. The liveness check has to work through such an interface reference too.
    const Ref<Clickable> asInterface = static_cast<Clickable*>(&dropped);

    // A reference that was never bound counts as destroyed.
    EXPECT_TRUE(SceneObjectExtensions::IsDestroyed(Ref<Marker>{}));
    EXPECT_FALSE(SceneObjectExtensions::IsDestroyed(keptRef));
    EXPECT_FALSE(SceneObjectExtensions::IsDestroyed(asInterface));

    // Takes one component off a living object; the Marker beside it must stay alive.
    world.destroy(dropped);
    EXPECT_TRUE(SceneObjectExtensions::IsDestroyed(droppedRef)) << "at once, before the frame ends";
    EXPECT_TRUE(SceneObjectExtensions::IsDestroyed(asInterface));
    EXPECT_FALSE(SceneObjectExtensions::IsDestroyed(keptRef));

    world.destroy(object);
    frames(1);
    EXPECT_TRUE(SceneObjectExtensions::IsDestroyed(keptRef))
        << "with its object, also once the memory is gone";
    EXPECT_TRUE(SceneObjectExtensions::IsDestroyed(Ref<SceneObject>(nullptr)));
}

TEST_F(SceneObjectExtensionsTest, GetComponentInParentsWalksUpFromSelfOrFromTheParent) {
    auto& top = world.createObject("Top");
    top.addComponent<Marker>("top");
    auto& middle = top.createChild("Middle");
    auto& bottom = middle.createChild("Bottom");
    bottom.addComponent<Marker>("bottom");

    struct Case {
        SceneObject* from;
        bool includeSelf;
        std::string found;
    };
    // Middle has no Marker, so including it changes nothing and both its rows end at Top. For
    // Bottom the flag decides: true stops at its own "bottom", false starts at Middle and climbs
    // on to "top". Top without itself has nothing above it and gives null, written here as "none".
    const std::vector<Case> cases = {{&bottom, true, "bottom"}, {&bottom, false, "top"},
                                     {&middle, true, "top"},    {&middle, false, "top"},
                                     {&top, true, "top"},       {&top, false, "none"}};
    for (const Case& c : cases) {
        const Marker* found = SceneObjectExtensions::GetComponentInParents<Marker>(*c.from, c.includeSelf);
        EXPECT_EQ(found == nullptr ? "none" : found->tag, c.found)
            << c.from->name() << " includeSelf " << c.includeSelf;
    }
    // No object on the way up carries a Button, so the walk passes the root and gives null.
    EXPECT_EQ(SceneObjectExtensions::GetComponentInParents<Button>(bottom, true), nullptr);
}

// The expected order is depth first: an object's own components as they were added, then a child
// with its whole subtree before the next child. That puts "g" of Grandchild ahead of "l" of Last,
// and leaves out "h" because Hidden is inactive.
TEST_F(SceneObjectExtensionsTest, InterfacesInComponentOrderOverSelfAndActiveDescendants) {
    auto& root = world.createObject("Root");
    root.addComponent<Button>("r1");
    root.addComponent<Marker>();
    root.addComponent<Button>("r2");
    auto& child = root.createChild("Child");
    child.addComponent<Button>("c");
    child.createChild("Grandchild").addComponent<Button>("g");
    auto& hidden = root.createChild("Hidden");
    hidden.addComponent<Button>("h");
    hidden.setActive(false);
    root.createChild("Last").addComponent<Button>("l");

    EXPECT_EQ(labels(SceneObjectExtensions::GetInterfaces<Clickable>(root)),
              (std::vector<std::string>{"r1", "r2"}));
    EXPECT_EQ(labels(SceneObjectExtensions::GetInterfacesInChildren<Clickable>(root)),
              (std::vector<std::string>{"r1", "r2", "c", "g", "l"}));
    // The single-result queries give the first entry of that same order, so "r1" and not "r2".
    EXPECT_EQ(SceneObjectExtensions::GetInterface<Clickable>(root)->label(), "r1");
    EXPECT_EQ(SceneObjectExtensions::GetInterfaceInChildren<Clickable>(child)->label(), "c");
    // Two Buttons and one Marker make 3; the components of the children are not counted.
    EXPECT_EQ(SceneObjectExtensions::GetInterfaces<plat::Component>(root).size(), 3u)
        << "an abstract component base is an interface too";

    // The object itself always counts; its descendants only when active.
    EXPECT_EQ(labels(SceneObjectExtensions::GetInterfacesInChildren<Clickable>(hidden)),
              (std::vector<std::string>{"h"}));
    // A Marker is no Clickable, so neither Bare nor its child has a match. The single queries then
    // give null and the list query an empty list, without an exception.
    auto& bare = world.createObject("Bare");
    bare.createChild("Inner").addComponent<Marker>();
    EXPECT_EQ(SceneObjectExtensions::GetInterface<Clickable>(bare), nullptr);
    EXPECT_EQ(SceneObjectExtensions::GetInterfaceInChildren<Clickable>(bare), nullptr);
    EXPECT_TRUE(SceneObjectExtensions::GetInterfacesInChildren<Clickable>(bare).empty());
}

// The refusal depends on the type asked for and not on what the object holds: Button is refused
// although one is attached, Marker and Camera although none is. It comes as an exception, so it
// cannot be mistaken for an empty result.
TEST_F(SceneObjectExtensionsTest, EveryInterfaceQueryRefusesAConcreteType) {
    auto& object = world.createObject("Holder");
    object.addComponent<Button>("b");
    // The parameter is auto because every lambda has a type of its own. ADD_FAILURE records a
    // failure without throwing, so it may stand inside the try block; it is reached when the query
    // returns normally.
    const auto expectRefused = [](auto query, const char* which) {
        try {
            query();
            ADD_FAILURE() << which << " accepted a concrete type";
        } catch (const std::invalid_argument& e) {
            EXPECT_STREQ(e.what(), "Specified type is not an interface!") << which;
        }
    };
    expectRefused([&] { SceneObjectExtensions::GetInterfaces<Button>(object); }, "GetInterfaces");
    expectRefused([&] { SceneObjectExtensions::GetInterfacesInChildren<Button>(object); },
                  "GetInterfacesInChildren");
    expectRefused([&] { SceneObjectExtensions::GetInterface<Marker>(object); }, "GetInterface");
    expectRefused([&] { SceneObjectExtensions::GetInterfaceInChildren<plat::Camera>(object); },
                  "GetInterfaceInChildren");
}

struct CleanCase {
    // One letter per element, first to last: 'm' matches, 'c' is to be cleaned, 'b' both, '.' neither.
    std::string list;
    int found; // position in the original list; -1 for none
    std::string left;
    // One digit per position limits a list to ten elements; position 10 would read as 1 followed
    // by 0.
    std::string visited; // positions asked, as digits, in the order asked
};

// GoogleTest finds this by argument-dependent lookup, so it has to stay in the namespace of
// CleanCase. Without it a failing case would be printed as raw bytes.
void PrintTo(const CleanCase& c, std::ostream* os) {
    *os << '"' << c.list << '"';
}

class SceneObjectExtensionsFindAndClean : public ::testing::TestWithParam<CleanCase> {};

// The walk goes from the last element to the first. An element to be cleaned is removed even if it
// also matches, and the first match that survives ends the walk. In ".mc" position 2 is cleaned, 1
// matches and 0 is not asked, which gives the visits "21" and leaves ".m".
TEST_P(SceneObjectExtensionsFindAndClean, WalksBackRemovingCleanedOnesUpToTheFirstMatch) {
    const std::string kinds = GetParam().list;
    // Each number equals its own position, so a handle still tells where it came from after the
    // list of handles has shrunk.
    std::vector<int> list;
    for (int i = 0; i < static_cast<int>(kinds.size()); ++i) {
        list.push_back(i);
    }
    std::string visited;
    const auto match = [&](const int* i) { return kinds[*i] == 'm' || kinds[*i] == 'b'; };
    // Visits are recorded here and not in match, because this question is put to the matching
    // element too: "m..m" expects the visit "3" for the very element that is returned.
    const auto matchClean = [&](const int* i) {
        visited += std::to_string(*i);
        return kinds[*i] == 'c' || kinds[*i] == 'b';
    };
    // The handles point into list, so list must not grow from here on, as a reallocation would
    // leave them dangling. The loop variable has to be a reference for the same reason.
    std::vector<const int*> handles;
    for (const int& i : list) {
        handles.push_back(&i);
    }

    // Removes from handles in place, so the survivors are read from that same vector below.
    const int* found = SceneObjectExtensions::FindAndClean(handles, match, matchClean);
    EXPECT_EQ(found == nullptr ? -1 : *found, GetParam().found);
    std::string left;
    for (const int* i : handles) {
        left += kinds[*i];
    }
    EXPECT_EQ(left, GetParam().left);
    EXPECT_EQ(visited, GetParam().visited);
}

// "cmc" keeps its first element because the match at 1 stops the walk. "c.c" has no match, so the
// walk runs to the start and loses both ends. In "mb" the last element matches but is cleaned, and
// the search goes on to position 0.
INSTANTIATE_TEST_SUITE_P(Cases, SceneObjectExtensionsFindAndClean,
                         ::testing::Values(CleanCase{".mc", 1, ".m", "21"}, CleanCase{"cmc", 1, "cm", "21"},
                                           CleanCase{"c.c", -1, ".", "210"}, CleanCase{"mb", 0, "m", "10"},
                                           CleanCase{"m..m", 3, "m..m", "3"}, CleanCase{"", -1, "", ""}),
                         kyrtest::CaseName());

TEST_F(SceneObjectExtensionsTest, FindAndCleanDropsDestroyedPlayersFromAPool) {
    auto& busy = world.createObject("Busy").addComponent<Marker>("busy");
    auto& gone = world.createObject("Gone").addComponent<Marker>("free");
    auto& free = world.createObject("Free").addComponent<Marker>("free");
    // The entry to be destroyed stands last, so the backward walk meets it first. Its tag was
    // "free" as well, so it would be a candidate if it were not dropped.
    std::vector<Ref<Marker>> pool = {free, busy, gone};
    world.destroy(gone.object());

    // The match predicate reads m->tag through the reference, which is why an entry has to be
    // asked whether it is destroyed before it is asked whether it matches.
    const Ref<Marker> found = SceneObjectExtensions::FindAndClean(
        pool, [](const Ref<Marker>& m) { return m->tag == "free"; },
        [](const Ref<Marker>& m) { return SceneObjectExtensions::IsDestroyed(m); });
    EXPECT_EQ(found.get(), &free);
    EXPECT_EQ(pool, (std::vector<Ref<Marker>>{free, busy}));
}

// Inactive objects get the layer as well. The second call starts at Child and must leave Root at
// 5, which shows that the change spreads downwards and not up.
TEST_F(SceneObjectExtensionsTest, SetLayerRecursivelyReachesTheWholeTreeAndNothingElse) {
    auto& root = world.createObject("Root");
    auto& child = root.createChild("Child");
    auto& grandchild = child.createChild("Grandchild");
    auto& hidden = root.createChild("Hidden");
    hidden.setActive(false);
    auto& other = world.createObject("Other");

    SceneObjectExtensions::SetLayerRecursively(root, 5);
    for (const SceneObject* o : {&root, &child, &grandchild, &hidden}) {
        EXPECT_EQ(o->layer(), 5) << o->name();
    }
    // A new object starts on layer 0, so this one was not touched.
    EXPECT_EQ(other.layer(), 0);
    SceneObjectExtensions::SetLayerRecursively(child, 2);
    EXPECT_EQ(root.layer(), 5);
    EXPECT_EQ(grandchild.layer(), 2);
}

TEST_F(SceneObjectExtensionsTest, DestroyAllChildrenTakesTheirSubtreesAtFrameEndAndKeepsTheParent) {
    auto& parent = world.createObject("Parent");
    // Held as references and not as plain pointers, because they are asked again after their
    // objects are destroyed.
    const Ref<SceneObject> first = parent.createChild("First");
    const Ref<SceneObject> second = parent.createChild("Second");
    const Ref<SceneObject> grandchild = second->createChild("Grandchild");

    SceneObjectExtensions::DestroyAllChildren(parent);
    EXPECT_FALSE(first);
    EXPECT_FALSE(second);
    // The grandchild reads empty in the same frame, although the call destroys it through its
    // parent Second.
    EXPECT_FALSE(grandchild);
    frames(1);
    EXPECT_EQ(parent.childCount(), 0u);
    // Parent is the one root left, so no child was moved to the top level instead of being
    // destroyed.
    EXPECT_EQ(world.activeScene().roots().size(), 1u);

    SceneObjectExtensions::DestroyAllChildren(parent);
    EXPECT_EQ(parent.childCount(), 0u) << "no children is nothing to do";
}

TEST_F(SceneObjectExtensionsTest, FindInActiveObjectReadsTheOwnFlagOnly) {
    auto& on = world.createObject("On");
    auto& off = world.createObject("Off");
    off.setActive(false);
    auto& underOff = off.createChild("UnderOff"); // inactive in the hierarchy, its own flag on
    auto& alsoOff = world.createObject("AlsoOff");
    alsoOff.setActive(false);

    // UnderOff stands ahead of Off, so getting Off shows that being inactive through a parent is
    // not enough. AlsoOff qualifies too but comes later in the list.
    EXPECT_EQ(
        SceneObjectExtensions::findInActiveObject(std::vector<SceneObject*>{&on, &underOff, &off, &alsoOff}),
        &off);
    EXPECT_EQ(SceneObjectExtensions::findInActiveObject(std::vector<SceneObject*>{&on, &underOff}), nullptr);
    EXPECT_EQ(SceneObjectExtensions::findInActiveObject(std::vector<SceneObject*>{}), nullptr);

    const Ref<SceneObject> destroyed = world.createObject("Destroyed");
    destroyed->setActive(false);
    world.destroy(*destroyed);
    // The destroyed object comes first and had its own flag off, so it would be the answer if
    // empty references were not passed over.
    const std::vector<Ref<SceneObject>> refs = {destroyed, on, alsoOff};
    EXPECT_EQ(SceneObjectExtensions::findInActiveObject(refs).get(), &alsoOff)
        << "a destroyed entry is empty";
}

TEST_F(SceneObjectExtensionsTest, ComponentTypesInOrderAndTheirFullNames) {
    auto& object = world.createObject("Holder");
    object.addComponent<plat::Camera>();
    auto& dropped = object.addComponent<Marker>();
    object.addComponent<plat::SpriteRenderer>();
    // No frame ends before the query, so the list has to leave out a component that is already
    // marked as destroyed.
    world.destroy(dropped);

    const auto types = SceneObjectExtensions::getAllComponentStringType(&object);
    ASSERT_TRUE(types.has_value());
    EXPECT_EQ(*types, (std::vector<std::type_index>{typeid(plat::Camera), typeid(plat::SpriteRenderer)}));
    EXPECT_EQ(SceneObjectExtensions::convertStrings(*types),
              (std::vector<std::string>{"plat::Camera", "plat::SpriteRenderer"}));

    // A null object gives no value at all, which a caller can tell apart from an empty list.
    EXPECT_FALSE(SceneObjectExtensions::getAllComponentStringType(nullptr).has_value());
    const auto none = SceneObjectExtensions::getAllComponentStringType(&world.createObject("Empty"));
    ASSERT_TRUE(none.has_value()) << "an object without components is not a missing one";
    EXPECT_TRUE(none->empty());
}

} // namespace
