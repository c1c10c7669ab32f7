/*
 * Turns the live level into a timed stroke and feeds it to the touch input frame by frame, from
 * one endless routine started on the first frame. Each round reads where the target points are
 * now, has the solver find a path through them, replays its touches through the main camera and
 * then works the end panel until the chosen level changes. A level can go away while a routine
 * waits, so it is looked up or checked again afterwards instead of being held by a bare pointer.
 */
#include "tools/levels/AutoPlay.h"

#include "game/GUIManager.h"
#include "game/GameManager.h"
#include "game/GameScreenBuilder.h"
#include "game/LevelContainerData.h"
#include "game/LevelManager.h"
#include "tools/levels/LevelSolver.h"
#include "tools/levels/SteadyStroke.h"

#include "platform/ads/AdPlaceholders.h"
#include "platform/engine/World.h"
#include "platform/input/TouchInput.h"
#include "platform/render/Camera.h"
#include "platform/ui/EventSystem.h"

namespace Kyrron {

namespace {

// A finger of its own, so a real mouse or finger on the window does not break into a stroke.
constexpr std::int64_t kFinger = 7001;

// Needs a main camera; play() waits until there is one before it starts on a level.
glm::vec2 toScreen(plat::World& world, glm::vec2 at) {
    const plat::Camera* camera = plat::Camera::mainCamera(world);
    const glm::vec3 screen = camera->worldToScreen({at.x, at.y, 0.0f});
    return {screen.x, screen.y};
}

// What the solver needs of the live level: where its points are now and how near a touch must come.
LevelDefinition targetsOf(const LevelManager& level) {
    LevelDefinition targets;
    targets.touchRadius = level.touchRadius;
    for (const auto& point : level.points) {
        // A point whose object is gone is left out, so the solver aims at those that still exist.
        if (const plat::SceneObject* object = point.get()) {
            targets.points.push_back(object->transform().position2D());
        }
    }
    return targets;
}

} // namespace

AutoPlay& AutoPlay::install(plat::World& world, plat::ObservableInt& chosen,
                            const LevelContainerData& levels) {
    plat::SceneObject& object = world.createObject("AutoPlay");
    object.keepAcrossScenes();
    return object.addComponent<AutoPlay>({.currentChooseLevel = chosen, .levels = levels});
}

std::vector<glm::vec2> AutoPlay::strokeFor(const LevelManager& level) {
    const LevelDefinition targets = targetsOf(level);
    const LevelSolution solution = LevelSolver::solve(targets);
    const SteadyStroke relaxed(solution.path, kRelaxedSpeed);
    // A level the solver finds no passing stroke for still gets the relaxed one. The faster stroke
    // is for a path that can pass but fails at kRelaxedSpeed: with a minSpeed of 5, it is drawn at
    // 5 instead of 3.
    if (relaxed.passes(targets) || !solution.passable()) {
        return relaxed.touches();
    }
    return SteadyStroke(solution.path, solution.minSpeed).touches();
}

void AutoPlay::onFirstFrame() {
    startRoutine(play());
}

LevelManager* AutoPlay::liveLevel() {
    // Searched for at each call; null both while there is no GameManager and while it has no
    // current level.
    GameManager* game = world().findFirst<GameManager>();
    return game != nullptr ? game->currentLevel.get() : nullptr;
}

bool AutoPlay::clickIfThere(std::string_view name) {
    auto& events = world().require<plat::EventSystem>();
    return events.clickProblem(name).empty() && events.click(name);
}

plat::Routine AutoPlay::play() {
    for (;;) {
        LevelManager* level = liveLevel();
        // The wait for the next frame keeps this endless loop from spinning inside one frame while
        // there is nothing to play.
        if (level == nullptr || plat::Camera::mainCamera(world()) == nullptr) {
            co_await plat::nextFrame();
            continue;
        }
        const plat::Ref<LevelManager> drawing(*level);
        co_await plat::waitSeconds(kThinkSeconds);
        if (LevelManager* still = drawing.get(); still != nullptr && !still->IsEndGame) {
            // The vector of touches is a temporary that lives until this co_await is over, which
            // keeps the reference held by draw() valid across its frames.
            co_await draw(strokeFor(*still));
        }
        // A stroke that did not end the level skips this, and the loop thinks and draws again on
        // the same level.
        if (LevelManager* done = drawing.get(); done != nullptr && done->IsEndGame) {
            co_await plat::waitSeconds(kAdmireSeconds);
            co_await goOn(currentChooseLevel.value());
        }
    }
}

plat::Routine AutoPlay::draw(const std::vector<glm::vec2>& touches) {
    auto& input = world().require<plat::TouchInput>();
    for (std::size_t i = 0; i < touches.size(); ++i) {
        // Converted in the frame it is sent, so the stroke stays on its world points if the camera
        // moves meanwhile.
        const glm::vec2 at = toScreen(world(), touches[i]);
        if (i == 0) {
            input.down(kFinger, at);
        } else if (i + 1 == touches.size()) {
            input.up(kFinger, at);
        } else {
            input.move(kFinger, at);
        }
        co_await plat::nextFrame();
    }
    // The lift is judged in the frame after it was queued.
    co_await plat::nextFrame();
}

// Next, through the interstitial cadence; after the last level, the first one again.
plat::Routine AutoPlay::goOn(int passed) {
    // Clicks are tried again each frame, since a control may not be reachable yet. The loop ends
    // once the chosen level changes, or the ended level is gone or replaced.
    while (currentChooseLevel.value() == passed && liveLevel() != nullptr && liveLevel()->IsEndGame) {
        if (!clickIfThere(GameScreenBuilder::kNext)) {
            clickIfThere(plat::AdPlaceholders::kCloseControl);
        }
        co_await plat::nextFrame();
        // The last level has no successor: once a fresh level is live while the chosen number is
        // still the last one, level 1 is chosen.
        if (passed == levels.count() && liveLevel() != nullptr && !liveLevel()->IsEndGame) {
            currentChooseLevel.setValue(1);
        }
    }
}

} // namespace Kyrron
