/*
 * Checks how a signal calls its two kinds of receivers, listener components and keyed handlers:
 * their order, duplicates, removal and changes made during a raise. Receivers append their tags to
 * one shared list of calls, so a single comparison covers both order and count. The last tests
 * turn to an observable int, which notifies through its own signal, and a bool reference backed by
 * a shared variable or by its own value.
 */
#include "tests/support/TestWorld.h"

#include "platform/vars/GameSignal.h"
#include "platform/vars/ObservableInt.h"
#include "platform/vars/SharedBoolRef.h"
#include "platform/vars/SignalListener.h"

namespace {

using Calls = std::vector<std::string>;

// Assets outlive the world's objects, as in the game: a base constructed before the world.
struct SignalAsset {
    plat::GameSignal signal;
};

// Bases are destroyed in reverse order, so naming SignalAsset second would destroy the signal
// before the world and the listeners in it.
class Signals : public SignalAsset, public kyrtest::TestWorld {
protected:
    plat::SignalListener& listener(const std::string& tag, plat::GameSignal& signal) {
        auto& l = world.createObject(tag).addComponent<plat::SignalListener>({.signal = signal});
        // The tag is captured by value because the response is called long after this method has
        // returned.
        l.responses.push_back([this, tag] { calls.push_back(tag); });
        return l;
    }
    void handler(const std::string& tag, plat::GameSignal& signal) {
        // The number of earlier keys makes each key distinct: h1 gets 0 and h2 gets 1. With equal
        // keys the second handler would count as a duplicate.
        signal.addHandler(plat::HandlerKey(this, static_cast<int>(keys.size())),
                          [this, tag] { calls.push_back(tag); });
        keys.push_back(tag);
    }

    Calls calls;
    std::vector<std::string> keys;
};

TEST_F(Signals, ComponentsFirstThenHandlersEachNewestFirst) {
    handler("h1", signal);
    listener("c1", signal);
    handler("h2", signal);
    listener("c2", signal);
    signal.Raise();
    EXPECT_EQ(calls, (Calls{"c2", "c1", "h2", "h1"}));
}

TEST_F(Signals, AddingTwiceAndRemovingAbsentHaveNoEffect) {
    struct Owner {
        int hits = 0;
        void onSignal() { ++hits; }
    } owner;
    EXPECT_TRUE(signal.addHandler(&owner, &Owner::onSignal));
    EXPECT_FALSE(signal.addHandler(&owner, &Owner::onSignal));
    auto& l = listener("c", signal);
    // Creating the component has already registered it, so this second add must leave a single
    // entry and a single "c" in calls.
    signal.addListener(l);
    signal.Raise();
    EXPECT_EQ(owner.hits, 1);
    EXPECT_EQ(calls, Calls{"c"});

    plat::GameSignal other;
    EXPECT_FALSE(other.removeHandler(&owner, &Owner::onSignal));
    other.removeListener(l);
    EXPECT_TRUE(signal.removeHandler(&owner, &Owner::onSignal));
    signal.Raise();
    EXPECT_EQ(owner.hits, 1);
}

TEST_F(Signals, ListenerComponentFollowsItsActivationAndDestruction) {
    auto& l = listener("c", signal);
    // Of the three raises only the middle one finds the listener active in a living object, hence
    // one "c" at the end.
    l.object().setActive(false);
    signal.Raise();
    l.object().setActive(true);
    signal.Raise();
    world.destroy(l.object());
    signal.Raise();
    EXPECT_EQ(calls, Calls{"c"});
    EXPECT_EQ(signal.listenerCount(), 0u);
}

// The re-entrancy rule: a raise works on the handlers registered when it began; one removed
// before its turn is skipped, one added during the raise waits for the next raise.
TEST_F(Signals, HandlersChangingTheListDuringARaise) {
    const plat::HandlerKey late(this, 100), victim(this, 101), adder(this, 102), remover(this, 103);
    // The newest handler runs first, so victim, registered first, has its turn last and remover
    // can still take it out in time.
    signal.addHandler(victim, [&] { calls.push_back("victim"); });
    signal.addHandler(adder, [&] {
        calls.push_back("adder");
        signal.addHandler(late, [&] { calls.push_back("late"); });
    });
    signal.addHandler(remover, [&] {
        calls.push_back("remover");
        signal.removeHandler(victim);
        signal.removeHandler(remover);
    });
    signal.Raise();
    EXPECT_EQ(calls, (Calls{"remover", "adder"}));
    calls.clear();
    signal.Raise();
    // late is now the newest and runs first. adder then offers the same key again, which is
    // already registered.
    EXPECT_EQ(calls, (Calls{"late", "adder"}));
}

TEST_F(Signals, HandlerRemovingItselfKeepsItsCapturesUntilItReturns) {
    const plat::HandlerKey once(this, 1);
    // Long enough to live on the heap, where a freed capture is a real fault.
    const std::string tag(64, 'x');
    signal.addHandler(once, [this, once, tag] {
        // From here on the signal no longer lists this handler, yet the next line still reads its
        // captures, so the running callable must stay alive until it returns.
        signal.removeHandler(once);
        calls.push_back(tag);
    });
    signal.Raise();
    signal.Raise();
    EXPECT_EQ(calls, Calls{tag});
    EXPECT_EQ(signal.handlerCount(), 0u);
}

TEST_F(Signals, NestedRaiseRunsFullyAndOuterContinues) {
    int depth = 0;
    signal.addHandler(plat::HandlerKey(this, 1), [&] { calls.push_back("first"); });
    signal.addHandler(plat::HandlerKey(this, 2), [&] {
        calls.push_back("second@" + std::to_string(depth));
        // Only the first call raises again; without this check the nesting would never end. The
        // outer call logs second@0, the nested raise logs second@1 and first, and then the outer
        // raise goes on to its own first.
        if (depth++ == 0) {
            signal.Raise();
        }
    });
    signal.Raise();
    EXPECT_EQ(calls, (Calls{"second@0", "second@1", "first", "first"}));
}

TEST_F(Signals, ObservableIntRaisesOnEveryAssignmentEvenUnchanged) {
    plat::ObservableInt level;
    std::vector<int> seen;
    // The handler reads the value back instead of being given it, so the test also shows that the
    // new value is in place before handlers run.
    level.changed().addHandler(plat::HandlerKey(this), [&] { seen.push_back(level.value()); });
    level.setValue(3);
    level.setValue(3);
    level.setValue(4);
    EXPECT_EQ(seen, (std::vector<int>{3, 3, 4}));
}

TEST_F(Signals, SharedBoolRefUsesItsVariableOrItsOwnValue) {
    plat::SharedBool sound;
    int raised = 0;
    sound.changed().addHandler(plat::HandlerKey(this), [&] { ++raised; });
    // attached writes through to sound, which raises its signal. loose has no variable behind it,
    // so changing it leaves the count at 1.
    plat::SharedBoolRef attached(&sound), loose(true);
    attached.setValue(true);
    EXPECT_TRUE(sound.value());
    EXPECT_EQ(raised, 1);
    loose.setValue(false);
    EXPECT_FALSE(loose.value());
    EXPECT_EQ(raised, 1);
}

} // namespace
