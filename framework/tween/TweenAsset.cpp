/*
 * Fills the stored animation from the asset's fields, taking each omitted setting from a
 * default-constructed AnimationInfo so that the defaults live in one place. Enum settings go
 * through the name tables, and the two numbers are range-checked before the tracks are read.
 */
#include "framework/tween/TweenAsset.h"

#include "platform/engine/FieldChoice.h"

namespace ZelvoEngine::Tween {

namespace {

// These words are the file format: renaming one affects stored assets, while the enum names can
// change freely.
const plat::ChoiceNames<TimeMode> kTimeModes = {{"scaled", TimeMode::Scaled},
                                                {"unscaled", TimeMode::Unscaled}};
const plat::ChoiceNames<WrapMode> kWrapModes = {
    {"clamp", WrapMode::Clamp}, {"loop", WrapMode::Loop}, {"pingPong", WrapMode::PingPong}};
const plat::ChoiceNames<ArrivedAction> kArrivedActions = {
    {"keepPlaying", ArrivedAction::KeepPlaying},
    {"stopOnForwardArrived", ArrivedAction::StopOnForwardArrived},
    {"stopOnBackArrived", ArrivedAction::StopOnBackArrived},
    {"stopOnEitherArrived", ArrivedAction::StopOnEitherArrived}};

void readAnimation(const plat::FieldReader& fields, AnimationInfo& animation) {
    const AnimationInfo defaults;
    animation._id = fields.get<std::string>("_id", defaults._id);
    animation._duration = fields.get<float>("_duration", defaults._duration);
    // Written as a negated comparison so that NaN fails too; a plain test for below 0 would let it
    // through. Zero passes, and such an animation arrives on its first update.
    if (!(animation._duration >= 0.0f)) {
        fields.fail("_duration", "must be 0 seconds or more");
    }
    animation.timeMode = plat::readChoice(fields, "timeMode", kTimeModes, defaults.timeMode);
    animation.wrapMode = plat::readChoice(fields, "wrapMode", kWrapModes, defaults.wrapMode);
    animation.arrivedAction =
        plat::readChoice(fields, "arrivedAction", kArrivedActions, defaults.arrivedAction);
    animation._normalizedTime = fields.get<float>("_normalizedTime", defaults._normalizedTime);
    if (!(animation._normalizedTime >= 0.0f && animation._normalizedTime <= 1.0f)) {
        fields.fail("_normalizedTime", "must lie between 0 and 1");
    }
    // File order becomes list order, which is the order Sample poses the tracks in.
    for (const plat::FieldReader& track : fields.array("_animations")) {
        animation._animations.push_back(plat::StoredTrack::read(track));
    }
}

} // namespace

void TweenAsset::readFields(const plat::FieldReader& fields) {
    readAnimation(fields.child("_animation"), _animation);
}

} // namespace ZelvoEngine::Tween
