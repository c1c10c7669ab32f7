/*
 * Checks that components get their data and collaborators before their creation hook runs, whether
 * they are added directly, cloned from a template or built as a new tree. Reader and Counter
 * record in onCreated() what they could see at that moment, and the tests compare those records.
 * Configuration is done in a callback given to the world, or while the object is inactive.
 */
#include "tests/support/Probe.h"
#include "tests/support/TestWorld.h"

#include <functional>

using kyrtest::HookLog;

namespace {

class Wiring : public kyrtest::TestWorld {};

// Tells in its creation hook what it was configured with.
struct Reader : plat::Clonable<Reader> {
    explicit Reader(std::shared_ptr<HookLog> log) : log_(std::move(log)) {}
    std::string label = "unset";
    plat::Ref<Reader> peer;
    // A plain copy would leave a clone's peer aimed at the template's child; presenting the field
    // here lets it be moved to the clone's own.
    void visitRefs(plat::RefVisitor& v) override { v(peer); }

protected:
    void onCreated() override {
        log_->push_back(object().name() + " created: " + label + (peer ? ", peer " + peer->label : ""));
    }

private:
    std::shared_ptr<HookLog> log_;
};

// A component with required collaborators: it is made from them or not at all.
struct Counter : plat::Clonable<Counter> {
    // Both members refer to the caller's variables, so these must outlive the component and any
    // clones, which share the same total.
    struct Wiring {
        int& total;
        std::reference_wrapper<const std::string> name;
    };
    explicit Counter(const Wiring& wiring) : wiring_(wiring) {}
    std::string seenAtCreation;

protected:
    // Counts components that come to life, not those constructed, so one in a template adds
    // nothing.
    void onCreated() override {
        ++wiring_.total;
        seenAtCreation = wiring_.name.get();
    }

private:
    Wiring wiring_;
};

// True only if addComponent<T>() compiles with no arguments. Plain serves as the control: if the
// call itself were misspelled, the check on Counter would pass for the wrong reason.
template <class T>
concept AddableBare = requires(plat::SceneObject& o) {
    o.addComponent<T>();
};
static_assert(!AddableBare<Counter>, "a component with required collaborators cannot be added without them");
struct Plain : plat::Clonable<Plain> {};
static_assert(AddableBare<Plain>, "the check above tells a missing wiring from a mistyped call");

TEST_F(Wiring, ComponentMadeFromItsWiringSeesItWhereverItComesToLife) {
    int total = 0;
    const std::string name = "dial";
    auto& active = world.createObject("active").addComponent<Counter>({.total = total, .name = name});
    EXPECT_EQ(active.seenAtCreation, "dial") << "created at once on an active object";

    auto& asleep = world.createObject("asleep");
    // Holds back the creation hook: the wiring is given now but first used on activation.
    asleep.setActive(false);
    auto& late = asleep.addComponent<Counter>({.total = total, .name = name});
    EXPECT_FALSE(late.isCreated());
    asleep.setActive(true);
    EXPECT_EQ(late.seenAtCreation, "dial");

    auto tmpl = plat::SceneObject::makeTemplate("template");
    tmpl->addComponent<Counter>({.total = total, .name = name});
    auto& clone = world.instantiate(*tmpl);
    EXPECT_EQ(clone.getComponent<Counter>()->seenAtCreation, "dial") << "a clone keeps its wiring";
    // One each for active, late and the clone.
    EXPECT_EQ(total, 3) << "the template itself never comes to life";
}

TEST_F(Wiring, CloneIsConfiguredBeforeItsCreationHooks) {
    auto log = std::make_shared<HookLog>();
    auto& parent = world.createObject("parent");
    auto tmpl = plat::SceneObject::makeTemplate("level");
    // The root reads its child through a Ref, which the clone points at the clone's own child.
    tmpl->addComponent<Reader>(log).peer = tmpl->createChild("point").addComponent<Reader>(log);

    auto& clone = world.instantiate(*tmpl, &parent, [&](plat::SceneObject& c) {
        EXPECT_TRUE(log->empty()) << "nothing of the clone runs while it is configured";
        c.getComponent<Reader>()->label = "entry 7";
        c.child(0).getComponent<Reader>()->label = "point 1";
    });
    // The root's hook runs before the child's, yet already reads "point 1", because the callback
    // set both labels before either hook.
    EXPECT_EQ(*log, (HookLog{"level created: entry 7, peer point 1", "point created: point 1"}));
    EXPECT_EQ(clone.parent(), &parent);
    EXPECT_EQ(tmpl->getComponent<Reader>()->label, "unset") << "the template is not configured";
}

TEST_F(Wiring, NewTreeWiredAcrossItsObjectsBeforeAnyOfItWakes) {
    auto log = std::make_shared<HookLog>();
    auto& screen = world.createObject("screen", nullptr, [&](plat::SceneObject& root) {
        // The root's component refers to one added after it, on a child.
        auto& facade = root.addComponent<Reader>(log);
        auto& part = root.createChild("part").addComponent<Reader>(log);
        part.label = "ads";
        facade.label = "facade";
        // Possible only because no hook has run yet: the facade was added first and would have
        // reported no peer.
        facade.peer = part;
    });
    EXPECT_EQ(*log, (HookLog{"screen created: facade, peer ads", "part created: ads"}));
    EXPECT_TRUE(screen.activeInHierarchy());
    // With no parent given, the new object is appended to the active scene's roots.
    EXPECT_EQ(world.activeScene().roots().back().get(), &screen);
}

} // namespace
