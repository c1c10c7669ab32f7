/*
 * Checks the two ways ScriptComponentExtension looks through the loaded scenes: a typed search
 * that runs afresh, and Monos, which keeps its scan until changeScene is called. The cache is
 * shared by the whole process, so the fixture clears it before and after each test; otherwise a
 * test could read entries from the world of another.
 */
#include "utilities/ScriptComponentExtension.h"

#include "tests/support/TestWorld.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

class Named : public plat::Clonable<Named> {
public:
    explicit Named(std::string name = "") : name(std::move(name)) {}
    std::string name;
};

class Other : public plat::Clonable<Other> {};

std::vector<std::string> namesOf(const std::vector<Named*>& found) {
    std::vector<std::string> names;
    for (const Named* n : found) {
        names.push_back(n->name);
    }
    return names;
}

class ScriptComponentExtensionTest : public kyrtest::TestWorld {
protected:
    // The cache outlives worlds; every test starts from an empty one.
    ScriptComponentExtensionTest() { ScriptComponentExtension::changeScene(); }
    ~ScriptComponentExtensionTest() override { ScriptComponentExtension::changeScene(); }
};

// Kept is created first yet listed last, because keepAcrossScenes places it behind the roots of
// the active scene. Within a root the order is depth first, so Hidden and Deep come before
// Sibling. Gone is left out although its frame has not ended.
TEST_F(ScriptComponentExtensionTest, FindsEveryComponentSceneBySceneRootByRootInactiveOnesToo) {
    auto& kept = world.createObject("Kept");
    kept.addComponent<Named>("persistent");
    kept.keepAcrossScenes();
    auto& first = world.createObject("First");
    first.addComponent<Named>("first");
    auto& hidden = first.createChild("Hidden");
    hidden.addComponent<Named>("hidden");
    hidden.createChild("Deep").addComponent<Named>("deep");
    hidden.setActive(false);
    first.createChild("Sibling").addComponent<Named>("sibling");
    auto& second = world.createObject("Second");
    second.addComponent<Other>();
    second.addComponent<Named>("second");
    auto& gone = world.createObject("Gone");
    gone.addComponent<Named>("gone");
    world.destroy(gone);

    EXPECT_EQ(namesOf(ScriptComponentExtension::FindObjectsOfTypeAll<Named>()),
              (std::vector<std::string>{"first", "hidden", "deep", "sibling", "second", "persistent"}));
}

TEST_F(ScriptComponentExtensionTest, MonosIsScannedOnceUntilTheSceneChanges) {
    auto& object = world.createObject("Object");
    auto& a = object.addComponent<Named>("a");
    auto& b = object.addComponent<Other>();

    const auto& first = ScriptComponentExtension::Monos();
    ASSERT_EQ(first.size(), 2u);
    EXPECT_EQ(first[0].get(), &a);
    EXPECT_EQ(first[1].get(), &b);

    world.createObject("Later").addComponent<Named>("later");
    world.destroy(b);
    // One component was added and one destroyed since the first scan, yet the same vector comes
    // back with its two old entries.
    const auto& cached = ScriptComponentExtension::Monos();
    EXPECT_EQ(&cached, &first);
    ASSERT_EQ(cached.size(), 2u) << "the new component is not seen before changeScene";
    EXPECT_FALSE(cached[1]) << "a destroyed entry reads empty";

    ScriptComponentExtension::changeScene();
    const auto& rescanned = ScriptComponentExtension::Monos();
    ASSERT_EQ(rescanned.size(), 2u);
    EXPECT_EQ(rescanned[0].get(), &a);
    // The cast holds because the second entry comes from Later, whose one component is a Named;
    // the destroyed Other has dropped out.
    EXPECT_EQ(static_cast<Named*>(rescanned[1].get())->name, "later");
}

// An empty result must count as a finished scan. A cache that took empty for "not scanned yet"
// would find the new component at the second call.
TEST_F(ScriptComponentExtensionTest, AnEmptyScanStaysCachedToo) {
    EXPECT_TRUE(ScriptComponentExtension::Monos().empty());
    world.createObject("Later").addComponent<Other>();
    EXPECT_TRUE(ScriptComponentExtension::Monos().empty());
    ScriptComponentExtension::changeScene();
    EXPECT_EQ(ScriptComponentExtension::Monos().size(), 1u);
}

} // namespace
