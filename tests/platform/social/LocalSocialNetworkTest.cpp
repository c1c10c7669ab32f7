/*
 * Exercises initialisation of the local social network, which a call only requests: the state and
 * the success callback change when a later frame runs.
 */
#include "platform/social/LocalSocialNetwork.h"
#include "tests/support/TestWorld.h"

namespace {

class SocialNetwork : public kyrtest::TestWorld {
protected:
    plat::LocalSocialNetwork& social = plat::LocalSocialNetwork::install(world);
};

TEST_F(SocialNetwork, InitialisationCompletesOnTheMainThreadAtTheNextFrame) {
    int done = 0;
    bool visibilityCalled = false;
    social.initialize([&] { ++done; }, [&](bool) { visibilityCalled = true; });
    EXPECT_FALSE(social.isInitialized());
    EXPECT_EQ(done, 0);

    // The next test shows one frame is enough; the second one here proves that the success
    // callback is not repeated.
    frames(2);
    EXPECT_TRUE(social.isInitialized());
    EXPECT_EQ(done, 1);
    EXPECT_FALSE(visibilityCalled);
}

TEST_F(SocialNetwork, InitialisingWithoutCallbacksOrTwiceIsHarmless) {
    social.initialize();
    social.initialize();
    frames(1);
    EXPECT_TRUE(social.isInitialized());
    // Counts requests, not completions: both were made before a frame ran.
    EXPECT_EQ(social.initializeCalls(), 2);
}

} // namespace
