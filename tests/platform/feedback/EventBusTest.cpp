/*
 * Checks that events reach subscribers by type, immediately and without a frame, and that
 * unsubscribing takes effect even during delivery.
 */
#include "tests/support/TestWorld.h"

#include "framework/ZvEventManager.h"
#include "platform/feedback/EventBus.h"

namespace {

struct Ping {
    int value;
};
struct Pong {};

struct Subscriber {
    std::vector<int> got;
    void onPing(const Ping& p) { got.push_back(p.value); }
};

class Bus : public kyrtest::TestWorld {
protected:
    plat::EventBus& bus = world.require<plat::EventBus>();
};

TEST_F(Bus, DeliversByTypeAtOnceAndOnlyOncePerListener) {
    Subscriber a, b;
    EXPECT_TRUE(bus.subscribe(&a, &Subscriber::onPing));
    EXPECT_FALSE(bus.subscribe(&a, &Subscriber::onPing));
    bus.subscribe(&b, &Subscriber::onPing);
    int pongs = 0;
    // A lambda cannot be compared with another, so the address of pongs serves as the key that
    // identifies this subscription.
    bus.subscribe<Pong>(plat::HandlerKey(&pongs), [&](const Pong&) { ++pongs; });

    // Raised through the static manager rather than the fixture's bus, yet it must reach the same
    // subscribers.
    ZvEventManager::TriggerEvent(Ping{7});
    EXPECT_EQ(a.got, std::vector<int>{7});
    EXPECT_EQ(b.got, std::vector<int>{7});
    EXPECT_EQ(pongs, 0);

    EXPECT_TRUE(bus.unsubscribe(&a, &Subscriber::onPing));
    EXPECT_FALSE(bus.unsubscribe(&a, &Subscriber::onPing));
    ZvEventManager::TriggerEvent(Ping{8});
    EXPECT_EQ(a.got, std::vector<int>{7});
    EXPECT_EQ(b.got, (std::vector<int>{7, 8}));
    EXPECT_EQ(bus.subscriberCount<Ping>(), 1u);
}

TEST_F(Bus, UnsubscribingDuringDeliverySkipsThoseNotYetReached) {
    // Subscribed first but expected to get nothing, so the test relies on the later subscriber
    // being reached before it.
    Subscriber a;
    bus.subscribe(&a, &Subscriber::onPing);
    bus.subscribe<Ping>(plat::HandlerKey(this),
                        [&](const Ping&) { bus.unsubscribe(&a, &Subscriber::onPing); });
    bus.raise(Ping{1});
    EXPECT_TRUE(a.got.empty());
}

} // namespace
