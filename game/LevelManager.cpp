/*
 * Runs one level in play. Each step reads the finger, stores samples in the drawn line and
 * collects the target points it comes near; the lift either passes the level or counts a miss.
 * pointContainInPath holds the points collected by the current stroke, and captured_ mirrors it
 * for quick lookup. PassGame, reached by a good stroke or by the forcePassLevel event, records the
 * stroke, announces the end and sets IsEndGame, after which no stroke is drawn.
 */
#include "game/LevelManager.h"

#include "game/GameAudio.h"
#include "game/PassedStroke.h"
#include "game/StrokeRule.h"
#include "platform/engine/World.h"
#include "platform/input/TouchInput.h"
#include "platform/shapes/Disc.h"
#include "platform/shapes/Polyline.h"
#include "platform/skeleton/SkeletonAnimation.h"
#include "platform/tween/Tweens.h"
#include "platform/ui/EventSystem.h"
#include "services/VynManager.h"

#include <algorithm>

namespace Kyrron {

namespace {

// The disc's angle is in radians while the guide's tween counts degrees: 360 * 0.017453292 is
// about 6.2832, a full turn.
constexpr float kRadiansToDegrees = 57.29578f;
constexpr float kDegreesToRadians = 0.017453292f;

void logEvent(const std::string& name, const std::vector<Vyn::ParamValue>& parameters) {
    // Optional: a run without the services' facade (tests, the level tools) sends no analytics.
    if (Vyn::VynManager* facade = Vyn::VynManager::Instance()) {
        facade->LogEvent(name, parameters);
    }
}

} // namespace

// Hands over the Refs held singly and those held in lists. A new Ref member has to be added here
// for the visitor to meet it.
void LevelManager::visitRefs(plat::RefVisitor& v) {
    v(points);
    v(dotTemplate);
    v(guidehand);
    v(skeleton);
    v(pointContainInPath);
    v(path);
    v(dots);
}

void LevelManager::logWithLevel(const std::string& name) const {
    logEvent(name, {"level", currentChooseLevel.value()});
}

void LevelManager::onCreated() {
    logWithLevel("LEVEL_START");
    // drawPath keeps exactly maxPoint entries from here on, and AddPoint's indexing depends on it.
    // The max() stops a negative count from turning into a huge size in the cast.
    drawPath.assign(static_cast<std::size_t>(std::max(maxPoint, 0)), glm::vec2(0.0f));
    if (plat::Polyline* line = path.get()) {
        for (int i = 0; i < maxPoint; ++i) {
            line->appendPoint(glm::vec3(0.0f));
        }
    }
}

// Each handler added here is removed in onDeactivated; keep the two lists in step, or the level
// would go on answering events while inactive.
void LevelManager::onActivated() {
    showGuideEvent.addHandler(this, &LevelManager::ShowGuide);
    forcePassLevel.addHandler(this, &LevelManager::PassGame);
}

void LevelManager::onDeactivated() {
    showGuideEvent.removeHandler(this, &LevelManager::ShowGuide);
    forcePassLevel.removeHandler(this, &LevelManager::PassGame);
}

void LevelManager::onStep() {
    StrokeStep();
}

void LevelManager::StrokeStep() {
    ZelvoEngine::InputManager* input = ZelvoEngine::InputManager::Instance();
    // Asked before anything else, so a touch on a control reaches neither the sampling nor the
    // judging below.
    if (IsPointerOverUIObject(world())) {
        if (input->IsTouch()) {
            overUI(input->TouchPhase());
        }
        return;
    }
    if (!input->IsTouch() || IsEndGame) {
        return;
    }
    const ZelvoEngine::TouchStatus phase = input->TouchPhase();
    if (phase == ZelvoEngine::TouchStatus::BEGAN) {
        GameAudio::play(GameAudio::kStrokeStart);
        // Only the collected points need clearing at this moment; endStroke has already reset the
        // samples of the stroke before.
        pointContainInPath.clear();
        strokeLive_ = true;
        if (plat::Polyline* line = path.get()) {
            line->object().setActive(true);
        }
    }
    // A finger that went down on a control is pressing the control, not drawing.
    if (!strokeLive_) {
        return;
    }
    // The frame of the lift is sampled and captured too, before fingerUp judges, so a point
    // reached at the very last position still counts.
    sample(input->TouchPos());
    capture(input->TouchPos());
    if (phase == ZelvoEngine::TouchStatus::END) {
        fingerUp();
    }
}

void LevelManager::sample(glm::vec2 touch) {
    // The rule is given the last stored sample, not the last frame's touch, so cacheLastPoint
    // moves only when a sample is kept. indexPath counts stored samples and goes on past maxPoint.
    if (StrokeRule::storesSample(touch, cacheLastPoint, indexPath)) {
        AddPoint(touch, indexPath);
        ++indexPath;
        cacheLastPoint = touch;
    }
}

void LevelManager::capture(glm::vec2 touch) {
    // The list is public and may have been cleared or edited since the last frame.
    if (captured_.size() != pointContainInPath.size()) {
        captured_.clear();
        for (const auto& point : pointContainInPath) {
            captured_.insert(point.get());
        }
    }
    for (const auto& point : points) {
        const plat::SceneObject* target = point.get();
        if (target == nullptr) {
            continue;
        }
        const bool near = StrokeRule::reaches(touch, target->transform().position2D(), touchRadius);
        // insert().second is true only the first time, so crossing a point again adds nothing and
        // plays no sound. `near` is tested first, or distant points would be marked as captured.
        // fingerUp compares counts, so `points` should list each target once.
        if (near && captured_.insert(target).second) {
            pointContainInPath.push_back(point);
            GameAudio::play(GameAudio::kPointReached);
        }
    }
}

// Over a control the finger draws nothing, and whatever it does there leaves nothing behind for
// the next stroke: a finger-down starts no stroke, a lift ends the stroke without judging it.
void LevelManager::overUI(ZelvoEngine::TouchStatus phase) {
    // A move over a control fits neither case: the stroke stays live and goes on when the finger
    // comes off the control.
    if (phase == ZelvoEngine::TouchStatus::BEGAN || (phase == ZelvoEngine::TouchStatus::END && strokeLive_)) {
        pointContainInPath.clear();
        endStroke();
    }
}

// Leaves pointContainInPath alone; overUI clears it itself, and fingerUp has judged it by then.
void LevelManager::endStroke() {
    strokeLive_ = false;
    indexPath = 0;
    std::fill(drawPath.begin(), drawPath.end(), glm::vec2(0.0f));
    if (plat::Polyline* line = path.get()) {
        line->object().setActive(false);
    }
}

void LevelManager::fingerUp() {
    // The count and the copy below are taken before endStroke, which sets indexPath to 0 and wipes
    // drawPath.
    const int samples = indexPath;
    const bool passes =
        samples <= StrokeRule::kMaxJudgedSamples && pointContainInPath.size() == points.size();
    if (passes) {
        // With maxPoint 300, a stroke of 120 samples copies the first 120 entries; the rest only
        // repeat the last sample. Once there are more samples than room, the whole buffer is
        // taken.
        passingStroke_.assign(drawPath.begin(), drawPath.begin() + std::min(samples, maxPoint));
    }
    endStroke();
    if (passes) {
        PassGame();
    } else {
        ++missedStrokes;
    }
}

void LevelManager::AddPoint(glm::vec2 point, int indexPoint) {
    // Filling up to the end puts every unused vertex on the newest point, so the line ends at the
    // finger instead of running back to the origin. With maxPoint 300 this serves indices 0 to
    // 298.
    if (indexPoint < maxPoint - 1) {
        std::fill(drawPath.begin() + indexPoint, drawPath.end(), point);
    } else if (maxPoint > 0) {
        // From then on the buffer slides: the oldest entry drops out and the new point goes last.
        // The test for maxPoint > 0 matters because back() needs a non-empty buffer.
        std::move(drawPath.begin() + 1, drawPath.end(), drawPath.begin());
        drawPath.back() = point;
    }
    if (plat::Polyline* line = path.get()) {
        line->setPoints(drawPath);
    }
}

void LevelManager::PassGame() {
    if (plat::SceneObject* hand = guidehand.get()) {
        hand->setActive(false);
    }
    logWithLevel("LEVEL_COMPLETE");
    logEvent("LEVEL_COMPLETE_" + std::to_string(currentChooseLevel.value()), {});
    // Must come before the event is raised, so that its handlers find passedStroke filled.
    // IsEndGame is set only after they have run.
    recordPicture();
    endGameEvent.Raise();
    IsEndGame = true;
    if (plat::SkeletonAnimation* character = skeleton.get()) {
        character->state().setAnimation(0, kSuccessAnimation, false);
        // Queued on the same track, so the looping animation follows the single success animation
        // instead of replacing it.
        character->state().addAnimation(0, kSuccessLoopAnimation, true, 0.0f);
    }
    for (const auto& dot : dots) {
        if (plat::SceneObject* live = dot.get()) {
            world().destroy(*live);
        }
    }
    dots.clear();
}

void LevelManager::recordPicture() {
    passedStroke.points.clear();
    for (const auto& point : points) {
        // An empty reference is recorded as (0, 0), which keeps the list as long as `points` and
        // in the same order.
        passedStroke.points.push_back(point ? point->transform().position2D() : glm::vec2(0.0f));
    }
    // Only fingerUp fills passingStroke_, so a level passed by the event without a passing stroke
    // records an empty one.
    passedStroke.stroke = passingStroke_;
    // Bounds left from an earlier pass would not fit this stroke.
    passedStroke.pictureBounds.reset();
    if (const plat::Polyline* line = path.get()) {
        passedStroke.color = line->color;
    }
}

void LevelManager::ShowGuide() {
    const plat::SceneObject* dotPrefab = dotTemplate.get();
    for (const auto& point : points) {
        const plat::SceneObject* target = point.get();
        // Skips the dot and not the whole method, so the hand below is shown even without a dot
        // template.
        if (dotPrefab == nullptr || target == nullptr) {
            continue;
        }
        plat::SceneObject& dot = world().instantiate(*dotPrefab, &object());
        dot.transform().setPosition(target->transform().position());
        if (plat::Disc* disc = dot.getComponent<plat::Disc>()) {
            // The target guard ends the tween with the dot, so the accessors may use it directly.
            world().require<plat::Tweens>().play({
                .getter = [disc] { return disc->endAngle * kRadiansToDegrees; },
                .setter = [disc](float degrees) { disc->endAngle = degrees * kDegreesToRadians; },
                .from = 0.0f,
                .to = 360.0f,
                .duration = 0.5f,
                .target = plat::Ref<plat::EngineObject>(disc),
            });
        }
        // Remembered so that PassGame can destroy the dots; a second ShowGuide adds another set to
        // the same list.
        dots.emplace_back(dot);
    }
    if (plat::SceneObject* hand = guidehand.get()) {
        hand->setActive(true);
    }
}

// A single hit of any kind is enough. The ray starts from TouchInput's pointer position, not from
// the TouchPos that strokes are sampled with.
bool LevelManager::IsPointerOverUIObject(plat::World& world) {
    const glm::vec2 pointer = world.require<plat::TouchInput>().pointerPosition();
    return !world.require<plat::EventSystem>().raycastAll(pointer).empty();
}

} // namespace Kyrron
