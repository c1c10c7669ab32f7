/*
 * Checks the loading of skeleton rigs from JSON: what a valid file turns into, which message each
 * kind of broken file gives, and how rigs come out of the asset store. The reading tests start
 * from one small valid rig held in code; the broken cases change a fresh copy of it and compare
 * the whole error text. The last test loads the real character file, so it also fails when that
 * content loses an animation or skin it names.
 */
#include "tests/support/TempDir.h"

#include "platform/engine/AssetStore.h"
#include "platform/skeleton/SkeletonRig.h"

#include <gtest/gtest.h>

#include <fstream>
#include <functional>

namespace {

using nlohmann::json;

// The arm carries a length, the stick does not, and the blue skin skips the stick; the defaults
// checked below depend on these gaps.
json validRig() {
    return json::parse(R"({
      "bones": [{"name": "root"}, {"name": "arm", "parent": "root", "x": 1, "length": 2}],
      "slots": [{"name": "hand", "bone": "arm", "shape": "disc", "radius": 0.2, "color": "#ff8000"},
                {"name": "stick", "bone": "arm", "shape": "line", "thickness": 0.1, "color": "#00000080"}],
      "skins": {"blue": {"hand": "#0000ff"}},
      "animations": {"wave": {"duration": 1, "bones": {"arm": {"rotate": [{"time": 0, "angle": 0}, {"time": 1, "angle": 90}]}}}}
    })");
}

// The name given to the reader starts each error message, so the texts expected in the broken
// cases depend on "rig.json".
plat::SkeletonRig read(const json& file) {
    plat::SkeletonRig rig;
    rig.readFields(plat::FieldReader(file, "rig.json"));
    return rig;
}

TEST(SkeletonRig, ReadsBonesSlotsSkinsAndAnimations) {
    const plat::SkeletonRig rig = read(validRig());
    ASSERT_EQ(rig.bones().size(), 2u);
    // The parent's name is resolved to its index in the bone list: "root" is bone 0.
    EXPECT_EQ(rig.bones()[1].parent, 0);
    EXPECT_EQ(rig.bones()[1].position, glm::vec2(1, 0));
    // The file gives no scale, so it falls back to 1 on both axes.
    EXPECT_EQ(rig.bones()[1].scale, glm::vec2(1, 1));
    ASSERT_EQ(rig.slots().size(), 2u);
    EXPECT_EQ(rig.slots()[0].shape, plat::SlotShape::Disc);
    // Each pair of hex digits is divided by 255, so 0x80 gives 128 / 255. Six digits leave alpha
    // at 1; the stick's eight digits set it.
    EXPECT_EQ(rig.slots()[0].color, (plat::Color{1, 128 / 255.0f, 0, 1}));
    EXPECT_EQ(rig.slots()[1].length, 2.0f) << "a line runs the bone's length unless told otherwise";
    EXPECT_EQ(rig.slots()[1].color.a, 128 / 255.0f);

    const std::vector<plat::Color>* blue = rig.findSkin("blue");
    ASSERT_NE(blue, nullptr);
    // A skin holds one colour per slot, in slot order, so index 0 is the hand.
    EXPECT_EQ((*blue)[0], (plat::Color{0, 0, 1, 1}));
    EXPECT_EQ((*blue)[1], rig.slots()[1].color) << "slots a skin leaves out keep their own colour";
    // The default skin exists although the file lists only "blue".
    EXPECT_NE(rig.findSkin(plat::SkeletonRig::kDefaultSkin), nullptr);

    const plat::RigAnimation* wave = rig.findAnimation("wave");
    ASSERT_NE(wave, nullptr);
    EXPECT_EQ(wave->duration, 1.0f);
    ASSERT_EQ(wave->timelines.size(), 1u);
    EXPECT_EQ(wave->timelines[0].bone, 1);
    // A rotation key keeps its angle in value.x, in degrees as in the file.
    EXPECT_EQ(wave->timelines[0].rotate[1].value.x, 90.0f);
    EXPECT_EQ(rig.findAnimation("jump"), nullptr);
}

struct BrokenRig {
    const char* what;
    std::function<void(json&)> breakIt;
    // Compared in full, so rewording a loader message means changing its text here too.
    const char* message;
};

class BrokenRigs : public ::testing::TestWithParam<BrokenRig> {};

TEST_P(BrokenRigs, NameTheFileTheEntryAndTheFault) {
    json file = validRig();
    // The change is made to a local copy, so one case cannot affect another.
    GetParam().breakIt(file);
    try {
        read(file);
        FAIL() << "accepted a rig with " << GetParam().what;
    } catch (const plat::ContentError& e) {
        // Only ContentError is caught; an exception of another type escapes the body and
        // GoogleTest reports it as a failure.
        EXPECT_EQ(std::string(e.what()), GetParam().message);
    }
}

// Some changes break more than one thing, and the expected text shows which fault is reported
// first. Renaming the second bone to "root", or emptying the bone list, also leaves the slots on a
// missing "arm", yet the message names the bones. A parent listed later gets the same message as
// an unknown one, because a name is looked up only among the bones before it.
INSTANTIATE_TEST_SUITE_P(
    Loader, BrokenRigs,
    ::testing::Values(
        BrokenRig{"a bone without a name", [](json& f) { f["bones"][1].erase("name"); },
                  "rig.json: entry 'bones[1].name': is missing"},
        BrokenRig{"an unknown parent", [](json& f) { f["bones"][1]["parent"] = "rooot"; },
                  "rig.json: entry 'bones[1].parent': \"rooot\" names no bone listed before this one"},
        BrokenRig{"a parent listed after its child", [](json& f) { f["bones"][0]["parent"] = "arm"; },
                  "rig.json: entry 'bones[0].parent': \"arm\" names no bone listed before this one"},
        BrokenRig{"two bones of one name", [](json& f) { f["bones"][1]["name"] = "root"; },
                  "rig.json: entry 'bones[1].name': a second bone named \"root\""},
        BrokenRig{"no bones", [](json& f) { f["bones"] = json::array(); },
                  "rig.json: entry 'bones': a rig needs at least one bone"},
        BrokenRig{"a slot on a missing bone", [](json& f) { f["slots"][0]["bone"] = "leg"; },
                  "rig.json: entry 'slots[0].bone': \"leg\" is not a bone of this rig"},
        BrokenRig{"an unknown shape", [](json& f) { f["slots"][0]["shape"] = "star"; },
                  "rig.json: entry 'slots[0].shape': expected \"rect\", \"disc\" or \"line\", got \"star\""},
        BrokenRig{"a disc without a radius", [](json& f) { f["slots"][0].erase("radius"); },
                  "rig.json: entry 'slots[0].radius': is missing"},
        BrokenRig{"a bad colour", [](json& f) { f["slots"][1]["color"] = "#12345g"; },
                  "rig.json: entry 'slots[1].color': expected a colour \"#rrggbb\" or \"#rrggbbaa\", got "
                  "\"#12345g\""},
        BrokenRig{"a skin for a missing slot", [](json& f) { f["skins"]["blue"]["hat"] = "#ffffff"; },
                  "rig.json: entry 'skins.blue.hat': is not a slot of this rig"},
        BrokenRig{"an animation without a duration",
                  [](json& f) { f["animations"]["wave"].erase("duration"); },
                  "rig.json: entry 'animations.wave.duration': is missing"},
        BrokenRig{"an animation of no length", [](json& f) { f["animations"]["wave"]["duration"] = 0; },
                  "rig.json: entry 'animations.wave.duration': must be above 0 seconds"},
        BrokenRig{"an animation of a missing bone",
                  [](json& f) { f["animations"]["wave"]["bones"]["leg"] = json::object(); },
                  "rig.json: entry 'animations.wave.bones.leg': \"leg\" is not a bone of this rig"},
        BrokenRig{
            "keys out of order",
            [](json& f) {
                // Both times lie within the 1 s duration, so only their order is wrong. The next
                // case is the reverse: 1.5 follows 0 in order but lies past the end.
                f["animations"]["wave"]["bones"]["arm"]["rotate"][0]["time"] = 0.5;
                f["animations"]["wave"]["bones"]["arm"]["rotate"][1]["time"] = 0.25;
            },
            "rig.json: entry 'animations.wave.bones.arm.rotate[1].time': comes before the previous key"},
        BrokenRig{"a key after the end",
                  [](json& f) { f["animations"]["wave"]["bones"]["arm"]["rotate"][1]["time"] = 1.5; },
                  "rig.json: entry 'animations.wave.bones.arm.rotate[1].time': 1.5 lies outside the "
                  "animation (0 to "
                  "1 s)"},
        BrokenRig{"a rotation key without an angle",
                  [](json& f) { f["animations"]["wave"]["bones"]["arm"]["rotate"][0].erase("angle"); },
                  "rig.json: entry 'animations.wave.bones.arm.rotate[0].angle': is missing"}),
    [](const ::testing::TestParamInfo<BrokenRig>& info) { return "case" + std::to_string(info.index); });

TEST(SkeletonRig, AnAssetStoreLoadsEachRigFileOnceAndNamesABrokenFile) {
    kyrtest::TempDir dir;
    std::filesystem::create_directories(dir.path() / "skeletons");
    // The temporary stream is destroyed at the end of the statement, which flushes and closes the
    // file before the store reads it.
    std::ofstream(dir.path() / "skeletons" / "good.json") << validRig().dump();
    json broken = validRig();
    broken["slots"][0]["bone"] = "leg";
    std::ofstream(dir.path() / "skeletons" / "broken.json") << broken.dump();

    plat::AssetStore assets(dir.path());
    plat::SkeletonRig& first = assets.load<plat::SkeletonRig>("skeletons/good");
    // With the file gone, the second load can only succeed from what the store already holds, and
    // the equal address shows it is the same rig, not a copy.
    std::filesystem::remove(dir.path() / "skeletons" / "good.json");
    EXPECT_EQ(&assets.load<plat::SkeletonRig>("skeletons/good"), &first);
    EXPECT_EQ(first.assetName(), "skeletons/good");

    try {
        assets.load<plat::SkeletonRig>("skeletons/broken");
        FAIL() << "a broken rig file loaded";
    } catch (const plat::ContentError& e) {
        const std::string message = e.what();
        // Searched for rather than compared in full, so the test does not depend on what stands
        // before the relative path in the message.
        EXPECT_NE(message.find("skeletons/broken.json: entry 'slots[0].bone'"), std::string::npos) << message;
    }
}

TEST(SkeletonRig, TheCharacterHasTheAnimationsAndSkinsTheLevelsUse) {
    plat::AssetStore assets(KYRRON_SOURCE_CONTENT_DIR);
    const plat::SkeletonRig& character = assets.load<plat::SkeletonRig>("skeletons/character");
    for (const char* name : {"idle", "action_2", "action_2_loop"}) {
        EXPECT_NE(character.findAnimation(name), nullptr) << name;
    }
    // The EXPECT in the loop lets the test go on after a failure, so this stops it before the next
    // line dereferences a null pointer.
    ASSERT_NE(character.findAnimation("action_2"), nullptr);
    // The tolerance accepts 0.75 to 1.25 s, which leaves room to retime the animation a little.
    EXPECT_NEAR(character.findAnimation("action_2")->duration, 1.0f, 0.25f);
    for (const char* skin : {"mint", "berry"}) {
        EXPECT_NE(character.findSkin(skin), nullptr) << skin;
    }
}

} // namespace
