// What a Ref answers once its target is gone: dereferencing stops the run naming the type, and
// comparisons follow identity between Refs and the live target against a pointer.
#include "platform/engine/Ref.h"
#include "tests/support/TestWorld.h"

#include <string>
#include <vector>

namespace {

// The non-zero length shows that a Ref really reads its target before the target is destroyed.
struct Fuse : plat::Clonable<Fuse> {
    int length = 3;
};

class Refs : public kyrtest::TestWorld {};
using RefsDeathTest = Refs;

// Covers a Ref that never had a target and one whose target was destroyed, through both operator->
// and operator*.
TEST_F(RefsDeathTest, DereferencingAnEmptyOrStaleRefStopsTheRunNamingTheTarget) {
    // In this style the child process starts the test program again and runs this test up to the
    // death statement, instead of continuing from a bare fork, which is unreliable once other
    // threads exist.
    GTEST_FLAG_SET(death_test_style, "threadsafe");
    plat::Ref<plat::SceneObject> never;
    EXPECT_DEATH((void)never->name(), "plat::Ref<plat::SceneObject>: dereferenced while empty");

    plat::Ref<Fuse> stale = world.createObject("fuse").addComponent<Fuse>();
    ASSERT_EQ(stale->length, 3);
    // The Ref must count as empty at once, before any frame has run, and again after a frame has
    // passed.
    world.destroy(stale->object());
    EXPECT_DEATH((void)(*stale).length, "plat::Ref<.*Fuse>: dereferenced while empty .*destroyed");
    frames(1);
    EXPECT_DEATH((void)stale->length, "plat::Ref<.*Fuse>: dereferenced while empty");
}

TEST_F(Refs, TwoRefsAreEqualWhenMadeFromTheSameObjectLiveOrNot) {
    plat::SceneObject& a = world.createObject("a");
    plat::SceneObject& b = world.createObject("b");
    plat::SceneObject& goneA = world.createObject("gone a");
    plat::SceneObject& goneB = world.createObject("gone b");
    // The Refs are taken while all four objects are alive; after the frame below, goneA and goneB
    // must not be used to make new ones.
    const plat::Ref<plat::SceneObject> refA(a), refB(b), refGoneA(goneA), refGoneB(goneB);
    world.destroy(goneA);
    world.destroy(goneB);
    frames(1);
    // The freed slots are taken again: a newcomer must not pass for the object that left.
    const plat::Ref<plat::SceneObject> newcomer = world.createObject("newcomer");
    const plat::Ref<plat::SceneObject> empty;

    struct Case {
        const char* what;
        plat::Ref<plat::SceneObject> left, right;
        bool equal;
    };
    // The test does not fix which freed slot the newcomer takes, so it is compared with both
    // departed objects. A destroyed target does not turn a Ref into an empty one here: refGoneA
    // differs from empty and from refGoneB, but equals itself.
    const std::vector<Case> cases = {
        {"the same live object", refA, plat::Ref<plat::SceneObject>(a), true},
        {"two live objects", refA, refB, false},
        {"two empty Refs", empty, plat::Ref<plat::SceneObject>(), true},
        {"the same destroyed object", refGoneA, refGoneA, true},
        {"two destroyed objects", refGoneA, refGoneB, false},
        {"a destroyed object and an empty Ref", refGoneA, empty, false},
        {"a destroyed object and its slot's newcomer", refGoneA, newcomer, false},
        {"a destroyed object and its slot's newcomer", refGoneB, newcomer, false},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(c.left == c.right, c.equal) << c.what;
        // Equality must not depend on the side, and != must be its exact opposite.
        EXPECT_EQ(c.right == c.left, c.equal) << c.what << " (the other way round)";
        EXPECT_EQ(c.left != c.right, !c.equal) << c.what;
    }
}

// Against a pointer only the live target counts, so a Ref to a destroyed object equals null.
// Between two Refs identity counts, so that same Ref would differ from an empty one. Equality
// therefore does not carry over from one form to the other.
TEST_F(Refs, AgainstAPointerARefComparesItsLiveTarget) {
    plat::SceneObject& live = world.createObject("live");
    plat::SceneObject& other = world.createObject("other");
    plat::SceneObject& gone = world.createObject("gone");
    const plat::Ref<plat::SceneObject> refLive(live), refGone(gone), empty;
    world.destroy(gone);
    // A typed null, so the table also covers a pointer variable that happens to be null, besides
    // the nullptr literal tested at the end.
    const plat::SceneObject* none = nullptr;

    struct Case {
        const char* what;
        plat::Ref<plat::SceneObject> ref;
        const plat::SceneObject* pointer;
        bool equal;
    };
    const std::vector<Case> cases = {
        {"live, its own target", refLive, &live, true}, {"live, another object", refLive, &other, false},
        {"live, no object", refLive, none, false},      {"destroyed, no object", refGone, none, true},
        {"empty, no object", empty, none, true},        {"empty, an object", empty, &live, false},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(c.ref == c.pointer, c.equal) << c.what;
        EXPECT_EQ(c.pointer == c.ref, c.equal) << c.what << " (the other way round)";
    }
    // `== nullptr` and `if (ref)` read "is it gone".
    EXPECT_TRUE(refGone == nullptr);
    EXPECT_TRUE(empty == nullptr);
    EXPECT_FALSE(refLive == nullptr);
    EXPECT_FALSE(refGone);
}

} // namespace
