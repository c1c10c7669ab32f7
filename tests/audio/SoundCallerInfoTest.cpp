/*
 * Checks the registry that remembers which owner started which sounds. registerSource finds or
 * appends a record for the owner, inside it an entry for the pair of group name and state, and
 * adds the source to that entry. The tests call it directly on a plain vector, with no sound
 * manager involved.
 */
#include "tests/support/TestWorld.h"

#include "audio/SoundCallerInfo.h"

namespace {

using Vyn::Audio::SoundCallerInfo;

using FakeSource = plat::AudioSource;

class SoundCallerRegistry : public kyrtest::TestWorld {
protected:
    FakeSource& newSource() { return world.createObject("source").addComponent<FakeSource>(); }

    std::vector<SoundCallerInfo> registry;
    // The base class and its world are constructed before this member, so the world can be used
    // here.
    plat::SceneObject& owner = world.createObject("owner");
};

TEST_F(SoundCallerRegistry, SameOwnerGroupAndStateShareOneEntry) {
    FakeSource& first = newSource();
    FakeSource& second = newSource();
    SoundCallerInfo::registerSource(registry, &owner, "WalkFire", "", first);
    SoundCallerInfo::registerSource(registry, &owner, "WalkFire", "", second);
    ASSERT_EQ(registry.size(), 1u);
    EXPECT_EQ(registry[0].owner.get(), &owner);
    ASSERT_EQ(registry[0].dictAudios.size(), 1u);
    const auto& entry = registry[0].dictAudios[0];
    EXPECT_EQ(entry.groupName, "WalkFire");
    ASSERT_EQ(entry.audios.size(), 2u);
    EXPECT_EQ(entry.audios[0].get(), &first);
    EXPECT_EQ(entry.audios[1].get(), &second);
}

TEST_F(SoundCallerRegistry, EachGroupAndStatePairGetsItsOwnEntryInOrder) {
    plat::SceneObject& other = world.createObject("other");
    SoundCallerInfo::registerSource(registry, &owner, "WalkFire", "", newSource());
    SoundCallerInfo::registerSource(registry, &owner, "WalkFire", "boss", newSource());
    SoundCallerInfo::registerSource(registry, &owner, "walkfire", "", newSource());
    SoundCallerInfo::registerSource(registry, &other, "WalkFire", "", newSource());
    SoundCallerInfo::registerSource(registry, &owner, "WalkFire", "boss", newSource());

    // Four of the five calls name the first owner. The last repeats the pair "WalkFire" and
    // "boss", so it joins entry 1 instead of making a fourth entry.
    ASSERT_EQ(registry.size(), 2u);
    EXPECT_EQ(registry[1].owner.get(), &other);
    const auto& entries = registry[0].dictAudios;
    ASSERT_EQ(entries.size(), 3u);
    EXPECT_EQ(entries[1].conditionstate, "boss");
    EXPECT_EQ(entries[1].audios.size(), 2u);
    EXPECT_EQ(entries[2].groupName, "walkfire") << "names are compared case-sensitively";
}

TEST_F(SoundCallerRegistry, AnOwnerThatIsGoneNoLongerMatchesItsRecord) {
    SoundCallerInfo::registerSource(registry, &owner, "WalkIce", "", newSource());
    // The record outlives its owner, but its handle now reads as null, so the newcomer cannot
    // match it and gets a record of its own.
    world.destroy(owner);
    plat::SceneObject& newcomer = world.createObject("newcomer");
    SoundCallerInfo::registerSource(registry, &newcomer, "WalkIce", "", newSource());
    ASSERT_EQ(registry.size(), 2u);
    EXPECT_FALSE(registry[0].owner);

    // The record of a destroyed owner reads as having no owner.
    SoundCallerInfo::registerSource(registry, nullptr, "WalkIce", "", newSource());
    EXPECT_EQ(registry.size(), 2u);
    EXPECT_EQ(registry[0].dictAudios[0].audios.size(), 2u);
}

} // namespace
