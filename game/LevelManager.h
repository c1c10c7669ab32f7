#pragma once
// The controller on the root of every level: follows the first finger, stores the stroke in
// a fixed path buffer drawn as a polyline, records the target points the finger came near,
// and at finger-up passes the level when every point was reached within 100 samples.
#include "framework/InputManager.h"
#include "game/LevelData.h"
#include "game/LevelDefinition.h"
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

    // The shared chosen level, which its analytics events carry from its creation on; the signals
    // it raises and answers; and where a pass leaves the level's picture for the end-of-level panel.
    struct Wiring {
        plat::ObservableInt& currentChooseLevel;
        plat::GameSignal& endGameEvent;
        plat::GameSignal& showGuideEvent;
        plat::GameSignal& forcePassLevel;
        PassedStroke& passedStroke;
    };
    explicit LevelManager(const Wiring& wiring)
        : endGameEvent(wiring.endGameEvent), showGuideEvent(wiring.showGuideEvent),
          forcePassLevel(wiring.forcePassLevel), currentChooseLevel(wiring.currentChooseLevel),
          passedStroke(wiring.passedStroke) {}

    std::vector<plat::Ref<plat::SceneObject>> points;
    plat::Ref<plat::SceneObject> dotTemplate;
    plat::Ref<plat::SceneObject> guidehand;
    plat::Ref<plat::SkeletonAnimation> skeleton;
    // The level's numbers, from its LevelDefinition (a default level's until the builder sets them).
    float touchRadius = LevelDefinition().touchRadius;
    float widthLine = LevelDefinition().widthLine;
    int maxPoint = LevelDefinition().maxPoint;
    plat::GameSignal& endGameEvent;
    plat::GameSignal& showGuideEvent;
    plat::GameSignal& forcePassLevel;
    plat::ObservableInt& currentChooseLevel;
    std::vector<plat::Ref<plat::SceneObject>> pointContainInPath;
    std::vector<glm::vec2> drawPath;
    plat::Ref<plat::Polyline> path;
    int indexPath = 0;
    glm::vec2 cacheLastPoint{0.0f, 0.0f};
    bool IsEndGame = false;
    // The catalogue entry being played; none for a level played outside the catalogue (the editor's).
    const LevelData* levelData = nullptr;
    std::vector<plat::Ref<plat::SceneObject>> dots;
    // Strokes judged and not passed since the level was made. What reacts to a miss (the
    // points, the character, the sound) compares it with the count it saw last; the stroke's
    // reached points stay in pointContainInPath until the next finger-down, so the missed ones
    // are there to be found in the same frame.
    int missedStrokes = 0;
    PassedStroke& passedStroke;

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
