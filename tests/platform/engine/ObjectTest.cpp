/*
 * Checks how objects, components, references, transforms and scenes behave together in one World.
 * Destruction has two stages throughout: references read empty and look-ups fail at once, while
 * the memory goes at the end of the frame, so many tests look both before and after frame().
 * Templates live outside the scene and come to life only as clones made by instantiate(). The
 * scene tests apply the same ideas to a whole scene being replaced.
 */
#include "tests/support/Probe.h"
#include "tests/support/TestWorld.h"

using kyrtest::HookLog;
using kyrtest::Probe;

namespace {

class Objects : public kyrtest::TestWorld {};

struct Pointer : plat::Clonable<Pointer> {
    plat::Ref<plat::SceneObject> target;
    plat::Ref<Pointer> peer;
    std::vector<plat::Ref<plat::SceneObject>> many;
    // Cloning learns from this which references may need to point into the copy, so each reference
    // held by the component is handed over, those in the list included.
    void visitRefs(plat::RefVisitor& v) override {
        v(target);
        v(peer);
        v(many);
    }
};

TEST_F(Objects, DestroyedObjectReadsEmptyAtOnceAndIsRemovedAtFrameEnd) {
    auto& parent = world.createObject("parent");
    auto& child = parent.createChild("child");
    auto& comp = child.addComponent<Pointer>();
    plat::Ref<plat::SceneObject> parentRef(parent), childRef(child);
    plat::Ref<Pointer> compRef(comp);

    // Destroying the parent takes in the child and the child's component, so all three references
    // must read empty without a frame in between.
    world.destroy(parent);
    EXPECT_FALSE(parentRef);
    EXPECT_FALSE(childRef);
    EXPECT_FALSE(compRef);
    EXPECT_EQ(world.activeScene().roots().size(), 1u) << "memory stays until the end of the frame";
    world.frame();
    EXPECT_TRUE(world.activeScene().roots().empty());
    EXPECT_FALSE(childRef) << "the slot's next occupant must not answer an old reference";
    // A new object may be given the memory or slot of an old one. The old reference must stay
    // empty even then, while a fresh reference to the new object works.
    auto& reused = world.createObject("new");
    EXPECT_FALSE(parentRef);
    EXPECT_TRUE(plat::Ref<plat::SceneObject>(reused));
}

TEST_F(Objects, DestroyingAComponentLeavesItsObject) {
    auto& o = world.createObject("o");
    auto& c = o.addComponent<Pointer>();
    world.destroy(c);
    // The look-up must skip the destroyed component at once, although components() is only
    // expected to be empty after the frame.
    EXPECT_EQ(o.getComponent<Pointer>(), nullptr);
    world.frame();
    EXPECT_TRUE(o.components().empty());
    EXPECT_TRUE(plat::Ref<plat::SceneObject>(o));
}

TEST_F(Objects, CloneRemapsInnerReferencesAndKeepsOuterOnes) {
    auto& outside = world.createObject("outside");
    auto tmpl = plat::SceneObject::makeTemplate("root");
    auto& inner = tmpl->createChild("inner");
    auto& rootPtr = tmpl->addComponent<Pointer>();
    auto& innerPtr = inner.addComponent<Pointer>();
    rootPtr.target = inner;
    rootPtr.peer = innerPtr;
    // Mixes both kinds in one list: in the clone, entry 0 must become the copy of inner, while
    // entry 1 must still be outside, which is no part of the template.
    rootPtr.many = {inner, outside};
    innerPtr.target = outside;

    auto& clone = world.instantiate(*tmpl);
    auto* cloneRootPtr = clone.getComponent<Pointer>();
    auto* cloneInner = clone.findChild("inner");
    ASSERT_NE(cloneRootPtr, nullptr);
    ASSERT_NE(cloneInner, nullptr);
    EXPECT_EQ(cloneRootPtr->target.get(), cloneInner);
    EXPECT_EQ(cloneRootPtr->peer.get(), cloneInner->getComponent<Pointer>());
    EXPECT_EQ(cloneRootPtr->many[0].get(), cloneInner);
    EXPECT_EQ(cloneRootPtr->many[1].get(), &outside);
    EXPECT_EQ(cloneInner->getComponent<Pointer>()->target.get(), &outside);
    EXPECT_EQ(rootPtr.target.get(), &inner) << "the template itself is untouched";
}

TEST_F(Objects, CloneComesToLifeOnlyOnceWholeAndTemplatesNever) {
    auto log = std::make_shared<HookLog>();
    auto tmpl = plat::SceneObject::makeTemplate("root");
    tmpl->addComponent<Probe>(log, "root");
    tmpl->createChild("child").addComponent<Probe>(log, "child");
    // A frame of the world must not wake the template's probes, even though the template itself is
    // active.
    world.frame();
    EXPECT_TRUE(log->empty());
    world.instantiate(*tmpl);
    // The log was empty until here, so these four are the clone's. The root wakes before its
    // child, though both were complete before either woke.
    EXPECT_EQ(*log, (HookLog{"root:created", "root:activated", "child:created", "child:activated"}));
}

TEST_F(Objects, InactiveTemplateClonesInactive) {
    auto log = std::make_shared<HookLog>();
    auto tmpl = plat::SceneObject::makeTemplate("root");
    tmpl->addComponent<Probe>(log);
    tmpl->setActive(false);
    auto& clone = world.instantiate(*tmpl);
    EXPECT_FALSE(clone.activeSelf());
    EXPECT_TRUE(log->empty());
}

TEST_F(Objects, FindSkipsInactiveUnlessAsked) {
    auto& a = world.createObject("a");
    a.addComponent<Pointer>();
    a.setActive(false);
    auto& b = world.createObject("b");
    auto& active = b.addComponent<Pointer>();
    EXPECT_EQ(world.findFirst<Pointer>(), &active);
    EXPECT_EQ(world.findAll<Pointer>().size(), 1u);
    EXPECT_EQ(world.findAll<Pointer>(true).size(), 2u);
}

struct Shape : plat::Clonable<Shape> {};
struct Circle : plat::Clonable<Circle, Shape> {};
// Not a component type itself: it can be found only through a component that also derives from it,
// such as TaggedShape.
struct Tagged {
    virtual ~Tagged() = default;
};
struct TaggedShape : plat::Clonable<TaggedShape, Shape>, Tagged {};

// Answers about one component type are kept for the next look-up: each must hold for that type
// alone, whatever was asked before about another.
TEST_F(Objects, AComponentIsFoundByEveryTypeItIsAndNoOther) {
    auto& circle = world.createObject("circle").addComponent<Circle>();
    auto& shape = world.createObject("shape").addComponent<Shape>();
    auto& mixed = world.createObject("mixed");
    auto& pointer = mixed.addComponent<Pointer>();
    auto& tagged = mixed.addComponent<TaggedShape>();
    // The second round asks the same questions once the answers may have been kept, and must get
    // the same results.
    for (int round = 0; round < 2; ++round) {
        EXPECT_EQ(circle.object().getComponent<Shape>(), &circle);
        EXPECT_EQ(circle.object().getComponent<Circle>(), &circle);
        EXPECT_EQ(circle.object().getComponent<Tagged>(), nullptr);
        EXPECT_EQ(shape.object().getComponent<Circle>(), nullptr);
        EXPECT_EQ(shape.object().getComponent<Shape>(), &shape);
        EXPECT_EQ(mixed.getComponent<Shape>(), &tagged) << "the first that is one, past the others";
        // The cast moves the pointer to the Tagged part of the object, which need not share the
        // component's address. A look-up that returned the component's address unchanged could
        // fail here.
        EXPECT_EQ(mixed.getComponent<Tagged>(), static_cast<Tagged*>(&tagged));
        EXPECT_EQ(mixed.getComponent<plat::Component>(), &pointer);
        EXPECT_EQ(mixed.getComponents<Circle>().size(), 0u);
    }
    // The circle, the shape and the tagged shape each count once; the Pointer does not.
    EXPECT_EQ(world.findAll<Shape>().size(), 3u);
    const plat::SceneObject& copy = world.instantiate(circle.object());
    EXPECT_EQ(copy.getComponent<Shape>(), copy.components().front().get()) << "a clone as its original";
}

TEST_F(Objects, WorldPositionComposesThroughParents) {
    auto& parent = world.createObject("p");
    parent.transform().setLocalPosition({1, 2, 0});
    parent.transform().setLocalScale({2, 2, 1});
    parent.transform().setAngle2D(90);
    auto& child = parent.createChild("c");
    child.transform().setLocalPosition({1, 0, 0});
    // Scale, rotation and offset apply in that order: (1, 0) doubles to (2, 0), turns by 90
    // degrees to (0, 2) and moves by (1, 2) to (1, 4).
    const glm::vec3 p = child.transform().position();
    EXPECT_NEAR(p.x, 1.0f, 1e-5f);
    EXPECT_NEAR(p.y, 4.0f, 1e-5f);
    child.transform().setPosition({5, 5, 0});
    EXPECT_NEAR(child.transform().position().x, 5.0f, 1e-5f);
    EXPECT_NEAR(child.transform().position().y, 5.0f, 1e-5f);
    // Leaving the parent keeps the world position, so the local x becomes the 5 that was set in
    // world space.
    child.setParent(nullptr);
    EXPECT_NEAR(child.transform().localPosition().x, 5.0f, 1e-5f);
}

class Scenes : public kyrtest::TestWorld {};

TEST_F(Scenes, SwitchReplacesTheSceneAtFrameEndAndKeepsPersistentObjects) {
    auto log = std::make_shared<HookLog>();
    world.registerScene("One", [&](plat::World& w, plat::Scene&) {
        // Moved out of "One" while that scene is still being built; this is what lets it outlive
        // the switch.
        w.createObject("stays").addComponent<Probe>(log, "stays").object().keepAcrossScenes();
        w.createObject("goes").addComponent<Probe>(log, "goes");
    });
    world.registerScene("Two", [&](plat::World& w, plat::Scene&) { w.createObject("new"); });
    ASSERT_TRUE(world.loadSceneNow("One"));
    ASSERT_TRUE(world.loadScene("Two"));
    // loadScene has accepted the request, but the old scene stays active until the frame ends.
    EXPECT_EQ(world.activeScene().name(), "One");
    world.frame();
    EXPECT_EQ(world.activeScene().name(), "Two");
    ASSERT_EQ(world.activeScene().roots().size(), 1u);
    EXPECT_EQ(world.activeScene().roots()[0]->name(), "new");
    ASSERT_EQ(world.persistentScene().roots().size(), 1u);
    EXPECT_EQ(world.persistentScene().roots()[0]->name(), "stays");
    EXPECT_EQ(std::count(log->begin(), log->end(), "goes:destroyed"), 1);
    EXPECT_EQ(std::count(log->begin(), log->end(), "stays:destroyed"), 0);
}

TEST_F(Scenes, UnloadReachesEveryObjectWhenAHookMovesOneOut) {
    struct Mover : plat::Clonable<Mover> {
        // Runs during the unload and takes the object out of the very list being unloaded. The
        // walk must still reach "next", and the move must not save the mover from destruction.
        void onDeactivated() override { object().keepAcrossScenes(); }
    };
    auto log = std::make_shared<HookLog>();
    world.registerScene("One", [&](plat::World& w, plat::Scene&) {
        w.createObject("mover").addComponent<Mover>();
        w.createObject("next").addComponent<Probe>(log, "next");
    });
    world.registerScene("Two", [](plat::World&, plat::Scene&) {});
    world.loadSceneNow("One");
    world.loadSceneNow("Two");
    // Gives the world a frame end, at which destroyed objects leave their scene's roots.
    world.frame();
    EXPECT_EQ(*log, (HookLog{"next:created", "next:activated", "next:deactivated", "next:destroyed"}));
    EXPECT_TRUE(world.persistentScene().roots().empty()) << "the mover was destroyed all the same";
}

TEST_F(Scenes, UnknownSceneIsRefusedWithALogLine) {
    EXPECT_FALSE(world.loadScene("Nowhere"));
    // Compares all the lines, so the refusal must be logged exactly once and with nothing else.
    EXPECT_EQ(logLines(), std::vector<std::string>{"World: there is no scene named \"Nowhere\""});
}

} // namespace
