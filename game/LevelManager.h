#pragma once
// The controller on the root of every level: follows the first finger, stores the stroke in
// a fixed path buffer drawn as a polyline, records the target points the finger came near,
// and at finger-up passes the level when every point was reached within 100 samples.
#include "framework/InputManager.h"
#include "game/LevelData.h"
#include "platform/engine/Component.h"
#include "platform/vars/GameSignal.h"
#include "platform/vars/ObservableInt.h"

#include <glm/vec2.hpp>

#include <unordered_set>
#include <vector>

namespace plat {
class Polyline;
class SkeletonAnimation;
} // namespace plat

namespace Kyrron {

struct PassedStroke;

class LevelManager : public plat::Clonable<LevelManager> {
public:
    // The character's success animation on track 0, then its loop; every level's rig has both.
    static constexpr const char* kSuccessAnimation = "action_2";
    static constexpr const char* kSuccessLoopAnimation = "action_2_loop";
    // The stroke rule, read by the level tools that prove every level playable under it.
    static constexpr float kMinSampleDistance = 0.02f;
    static constexpr int kMaxJudgedSamples = 100;
    // Whether a touch at `touch` stores a sample after `stored` samples, the last one at `last`.
    static bool storesSample(glm::vec2 touch, glm::vec2 last, int stored);
    // Whether a touch at `touch` reaches a target point at `target`.
    static bool reaches(glm::vec2 touch, glm::vec2 target, float touchRadius);

    // The shared chosen level, which its analytics events carry from its creation on.
    struct Wiring {
        plat::ObservableInt& currentChooseLevel;
    };
    explicit LevelManager(const Wiring& wiring) : currentChooseLevel(wiring.currentChooseLevel) {}

    std::vector<plat::Ref<plat::SceneObject>> points;
    plat::Ref<plat::SceneObject> dotTemplate;
    plat::Ref<plat::SceneObject> guidehand;
    plat::Ref<plat::SkeletonAnimation> skeleton;
    float touchRadius = 0.5f;
    float widthLine = 0.2f;
    int maxPoint = 300;
    plat::GameSignal* endGameEvent = nullptr;
    plat::GameSignal* showGuideEvent = nullptr;
    plat::GameSignal* forcePassLevel = nullptr;
    plat::ObservableInt& currentChooseLevel;
    std::vector<plat::Ref<plat::SceneObject>> pointContainInPath;
    std::vector<glm::vec2> drawPath;
    plat::Ref<plat::Polyline> path;
    int indexPath = 0;
    glm::vec2 cacheLastPoint{0.0f, 0.0f};
    bool IsEndGame = false;
    const LevelData* levelData = nullptr;
    std::vector<plat::Ref<plat::SceneObject>> dots;
    // Strokes judged and not passed since the level was made. What reacts to a miss (the
    // points, the character, the sound) compares it with the count it saw last; the stroke's
    // reached points stay in pointContainInPath until the next finger-down, so the missed ones
    // are there to be found in the same frame.
    int missedStrokes = 0;
    // Where a pass leaves the level's picture for the end-of-level panel.
    PassedStroke* passedStroke = nullptr;

    // The per-frame stroke work: sample, capture, judge at finger-up.
    void StrokeStep();
    void AddPoint(glm::vec2 point, int indexPoint);
    void PassGame();
    void ShowGuide();
    static bool IsPointerOverUIObject(plat::World& world);
    // Whether a finger that went down off the controls is drawing now.
    bool drawing() const { return strokeLive_; }

    void visitRefs(plat::RefVisitor& v) override;

protected:
    void onCreated() override;
    void onActivated() override;
    void onDeactivated() override;
    void onStep() override;

private:
    void sample(glm::vec2 touch);
    void capture(glm::vec2 touch);
    void fingerUp();
    void overUI(ZelvoEngine::TouchStatus phase);
    // Ends the stroke without judging it: no samples counted, the buffer cleared, the line hidden.
    void endStroke();
    void logWithLevel(const std::string& name) const;
    // What the end-of-level panel draws: the points and the stroke that passed, if one did.
    void recordPicture();

    // A stroke runs from a finger-down off the controls to its lift.
    bool strokeLive_ = false;
    // The targets of pointContainInPath, so that capture costs one look-up per point near the
    // finger and not a walk of the list: a frame stays linear in the number of points.
    std::unordered_set<const plat::SceneObject*> captured_;
    // The samples of the stroke that passed the level, kept from the buffer before it is cleared.
    std::vector<glm::vec2> passingStroke_;
};

} // namespace Kyrron
