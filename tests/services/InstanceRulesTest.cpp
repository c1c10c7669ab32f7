/*
 * Checks, for each service component, which copy Instance() names after a later scene has brought
 * in a second one, and whether that second copy lives on. A case carries the functions that add
 * the component and look up its instance, so one test body serves all the types. It adds the first
 * copy, loads a scene that adds the second, runs two frames and compares.
 */
#include "services/VynAdsManager.h"
#include "services/VynAttribution.h"
#include "services/VynCloudManager.h"
#include "services/VynManager.h"
#include "tests/support/TestWorld.h"

#include <functional>

namespace {

// What becomes of a second copy of a service component brought in by a later scene.
struct InstanceCase {
    const char* name;
    std::function<plat::Component&(plat::SceneObject&)> add;
    std::function<plat::Component*()> instance;
    // Independent of secondSurvives: a second cloud manager lives on without becoming the
    // instance.
    bool secondTakesOver;
    bool secondSurvives;
    bool persistent; // marks its own object to survive scene changes
    // Found by GoogleTest when it prints a parameter, so a failure shows the case name instead of
    // raw bytes.
    friend void PrintTo(const InstanceCase& c, std::ostream* os) { *os << c.name; }
};

class InstanceRules : public kyrtest::TestWorld, public ::testing::WithParamInterface<InstanceCase> {};

TEST_P(InstanceRules, ASecondCopyInALaterScene) {
    const InstanceCase& c = GetParam();
    // Held as a Ref because it tests false once its component is destroyed, which the checks below
    // depend on.
    plat::Ref<plat::Component> first = c.add(world.createObject("first"));
    // Checked before any frame runs, so a persistent component must have moved its object while
    // being added.
    EXPECT_EQ(first->object().scene() == &world.persistentScene(), c.persistent);
    // Otherwise loading the next scene would take the first copy away and leave nothing to
    // compare.
    if (!c.persistent) {
        first->object().keepAcrossScenes(); // where the scene places it
    }
    plat::Ref<plat::Component> second;
    world.registerScene("Game",
                        [&](plat::World& w, plat::Scene&) { second = c.add(w.createObject("second")); });
    world.loadScene("Game");
    // Gives the scene change and any destruction of a copy time to take effect.
    world.frame();
    world.frame();

    ASSERT_TRUE(first) << "nothing destroys the first copy";
    EXPECT_EQ(bool(second), c.secondSurvives);
    EXPECT_EQ(c.instance(), c.secondTakesOver ? second.get() : first.get());
}

template <class T> InstanceCase caseOf(const char* name, bool takesOver, bool survives, bool persistent) {
    return {name,
            [](plat::SceneObject& o) -> plat::Component& { return o.addComponent<T>(); },
            []() -> plat::Component* { return T::Instance(); },
            takesOver,
            survives,
            persistent};
}

// The facade removes its second copy; for attribution and adverts the latest copy wins.
INSTANTIATE_TEST_SUITE_P(Components, InstanceRules,
                         ::testing::Values(caseOf<Vyn::VynManager>("Facade", false, false, true),
                                           caseOf<Vyn::VynCloudManager>("CloudManager", false, true, true),
                                           caseOf<Vyn::VynAttribution>("Attribution", true, true, true),
                                           caseOf<Vyn::VynAdsManager>("AdsManager", true, true, false)),
                         [](const auto& info) { return std::string(info.param.name); });

} // namespace
