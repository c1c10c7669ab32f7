/*
 * Builds a JSON snapshot of the running game by looking up its objects in the world and copying
 * out their values. capture() first writes what it can give for any scene, with null for the level
 * and the screen, then fills those in if their objects exist. The level editor comes last because
 * its level takes the place of the one written before. Floats taken from the game's objects pass
 * through shortest(), so they stay short and still read back exactly.
 */
#include "app/StateDump.h"

#include "audio/VynSoundManager.h"
#include "framework/ui/UIElement.h"
#include "game/BoxSelectLevel.h"
#include "game/CharacterMood.h"
#include "game/FirstStrokeGuide.h"
#include "game/GUIManager.h"
#include "game/GameManager.h"
#include "game/LevelManager.h"
#include "game/SavingNotice.h"
#include "platform/audio/AudioOutput.h"
#include "platform/engine/World.h"
#include "platform/shapes/Polyline.h"
#include "platform/skeleton/SkeletonAnimation.h"
#include "platform/ui/EventSystem.h"
#include "platform/ui/UiButton.h"
#include "platform/ui/UiText.h"
#include "services/VynServices.h"
#include "tools/levels/LevelEditor.h"
#include "utilities/FloatChars.h"

#include <algorithm>

namespace app {

namespace {

// The shortest decimal that reads back as the same float, so 1.2f is written 1.2 and not
// 1.2000000476837158; a script built from the dump still lands on the same float.
double shortest(float value) {
    const std::string text = FloatChars::shortestText(value);
    // Starts as the plain widened value, which is what goes out if the parse leaves it untouched.
    // For 0.1f the text is "0.1", so the result is the double 0.1 and not 0.10000000149011612.
    double exact = value;
    FloatChars::parse(text.data(), text.data() + text.size(), exact);
    return exact;
}

// The character's face and where its eyes look (null without a character).
nlohmann::json characterState(const Kyrron::LevelManager& level) {
    // A level without a skeleton and a skeleton without a mood both end as null.
    const Kyrron::CharacterMood* mood =
        level.skeleton ? level.skeleton->object().getComponent<Kyrron::CharacterMood>() : nullptr;
    if (mood == nullptr) {
        return nullptr;
    }
    return {{"face", mood->face()}, {"look", {shortest(mood->look().x), shortest(mood->look().y)}}};
}

// Expects a live level; the references inside it may be empty, and each is checked before use.
nlohmann::json levelState(const Kyrron::LevelManager& level) {
    nlohmann::json points = nlohmann::json::array();
    for (const auto& p : level.points) {
        // An empty point is written as 0, 0 and not skipped. Skipping it would shift the points
        // after it, and the indices in `captured` would no longer match.
        const glm::vec2 at = p ? p->transform().position2D() : glm::vec2(0.0f);
        // Two numbers in braces become the array [x, y]. A list turns into a JSON object only when
        // each of its entries is a pair that starts with a string, as in the result below.
        points.push_back({shortest(at.x), shortest(at.y)});
    }
    // Captured points as indices into `points`, in capture order.
    nlohmann::json captured = nlohmann::json::array();
    for (const auto& c : level.pointContainInPath) {
        // Finds the first equal entry. A captured point that is not in the list gets the list's
        // size as its index, so 5 for a level with points 0 to 4.
        auto it = std::find(level.points.begin(), level.points.end(), c);
        captured.push_back(std::distance(level.points.begin(), it));
    }
    // Counts only the entries that still refer to a dot, so the number can be lower than the
    // length of the list.
    const auto liveDots =
        std::count_if(level.dots.begin(), level.dots.end(), [](const auto& d) { return bool(d); });
    const plat::Polyline* path = level.path.get();
    const auto* firstGuide = level.object().getComponent<Kyrron::FirstStrokeGuide>();
    return {
        {"number", level.currentChooseLevel.value()},
        {"isEndGame", level.IsEndGame},
        {"touchRadius", shortest(level.touchRadius)},
        {"maxPoint", level.maxPoint},
        {"points", points},
        {"indexPath", level.indexPath},
        {"captured", captured},
        {"guideDots", liveDots},
        {"pathVisible", path != nullptr && path->object().activeInHierarchy()},
        {"guideHandVisible", level.guidehand && level.guidehand->activeInHierarchy()},
        {"firstGuideVisible", firstGuide != nullptr && firstGuide->showing()},
        {"missedStrokes", level.missedStrokes},
        {"character", characterState(level)},
    };
}

// A missing panel counts as closed. An existing one must be active along with its parents, so a
// panel inside a hidden one is closed too.
bool isOpen(const plat::Ref<ZelvoEngine::UI::UIElement>& panel) {
    return panel && panel->object().activeInHierarchy();
}

// Parts that are not set do not fail the dump: a missing text gives an empty title, and a missing
// button or panel gives false.
nlohmann::json screenState(const Kyrron::GUIManager& screen) {
    return {
        {"title", screen.textLevel ? screen.textLevel->text : std::string()},
        {"hintVisible", screen.guideButton && screen.guideButton->activeInHierarchy()},
        {"nextOpen", isOpen(screen.btnNext)},
        {"noInternetOpen", isOpen(screen.popUpRequireInternet)},
    };
}

// The catalogue group that plays `clip` (clips belong to one group each in the game's catalogue).
template <class Group>
const std::string* groupPlaying(const std::vector<Group>& groups, const plat::AudioClip& clip) {
    // The first match wins. The result points into the catalogue itself, so it is valid only as
    // long as the catalogue is left unchanged; null means no group has the clip.
    for (const Group& group : groups) {
        for (const auto& set : group.clips) {
            for (const auto& element : set.elements) {
                if (element.clip == clip) {
                    return &group.groupName;
                }
            }
        }
    }
    return nullptr;
}

// Looks among the sound groups first and then the music, and writes a null group for a clip found
// in neither. The caller passes only sources that are playing or paused, which is why "not paused"
// can be written as playing.
nlohmann::json sourceState(const plat::AudioSource& source, const Vyn::Audio::AudioDatabase& catalogue) {
    const std::string* group = groupPlaying(catalogue.groups, source.clip);
    if (group == nullptr) {
        group = groupPlaying(catalogue.musics, source.clip);
    }
    return {
        {"group", group != nullptr ? nlohmann::json(*group) : nlohmann::json(nullptr)},
        {"clip", source.clip.name()},
        {"volume", shortest(source.volume)},
        {"loop", source.loop},
        {"state", source.isPaused() ? "paused" : "playing"},
    };
}

nlohmann::json audioState(plat::World& world, const Kyrron::GameContent& content) {
    // May be null, so each use below checks it first.
    const auto* manager = ZelvoEngine::Core::PersistentSingleton<Vyn::Audio::VynSoundManager>::InstanceRaw();
    const plat::AudioOutput& output = world.require<plat::AudioOutput>();
    nlohmann::json sources = nlohmann::json::array();
    for (const plat::AudioSource* source : world.findAll<plat::AudioSource>(true)) {
        // Stopped sources are left out, while paused ones are kept and marked as such.
        if (source->isPlaying() || source->isPaused()) {
            sources.push_back(sourceState(*source, content.audio));
        }
    }
    // Writes null when there is no sound manager, so a reader can tell that apart from a switch
    // that is off. The argument is worked out before this is called, so the callers still need
    // their own null check.
    auto switchState = [manager](bool on) {
        return manager != nullptr ? nlohmann::json(on) : nlohmann::json(nullptr);
    };
    // `muted` comes from the output's global volume and not from the switches, so it can be true
    // while sound and music are both on.
    return {
        {"sound", switchState(manager != nullptr && manager->SfxOn())},
        {"music", switchState(manager != nullptr && manager->MusicOn())},
        {"vibration", switchState(manager != nullptr && manager->Vibration())},
        {"muted", output.globalVolume() == 0.0f},
        {"output", output.backend().name()},
        {"sources", sources},
    };
}

// Where a tap clicks each control that takes one now (design pixels): a window test or a script
// in pixels finds the controls wherever the layout puts them.
nlohmann::json tappableControls(plat::World& world) {
    // Starts as an object so that a screen with no controls gives {} and not null.
    nlohmann::json controls = nlohmann::json::object();
    auto& events = world.require<plat::EventSystem>();
    for (const plat::UiButton* button : world.findAll<plat::UiButton>()) {
        const std::string& name = button->object().name();
        const auto* rect = button->object().getComponent<plat::UiElement>();
        // Controls are keyed by name, and the first usable button keeps the name if several share
        // it. The question is the one the script's `click` command asks, so a name listed here is
        // one that `click` would accept in this same state.
        if (rect != nullptr && !controls.contains(name) && events.clickProblem(name).empty()) {
            const glm::vec2 centre = rect->screenRect().center();
            controls[name] = {shortest(centre.x), shortest(centre.y)};
        }
    }
    return controls;
}

} // namespace

// Runs no frame, so the values all describe the same moment. `chosenLevel` comes from the game
// content, while the number inside `level` comes from the level object.
nlohmann::json StateDump::capture(plat::World& world, const Kyrron::GameContent& content) {
    nlohmann::json state = {
        {"scene", world.activeScene().name()},
        {"frame", world.time().frameCount},
        {"time", world.time().time},
        {"chosenLevel", content.currentChooseLevel.value()},
        {"unlockedLevel", content.currentUnlockLevel.value()},
        {"levelCount", content.levels.count()},
        {"level", nullptr},
        {"screen", nullptr},
        {"services", Vyn::servicesState()},
        {"audio", audioState(world, content)},
        {"controls", tappableControls(world)},
    };
    // Without a manager, or with a manager that has no current level, `level` stays null.
    if (auto* manager = world.findFirst<Kyrron::GameManager>()) {
        if (const Kyrron::LevelManager* level = manager->currentLevel.get()) {
            state["level"] = levelState(*level);
        }
    }
    if (const auto* screen = world.findFirst<Kyrron::GUIManager>()) {
        state["screen"] = screenState(*screen);
        // These two entries need a search of the world, which screenState() has no access to. They
        // must follow the assignment above, since that replaces the whole `screen` value.
        state["screen"]["levelsOpen"] = world.findFirst<Kyrron::BoxSelectLevel>() != nullptr;
        const auto* notice = world.findFirst<Kyrron::SavingNotice>();
        state["screen"]["notSavingShown"] = notice != nullptr && notice->shown();
    }
    // The `editor` key exists only when there is an editor, unlike `level` and `screen`, which are
    // present as null.
    if (const auto* editor = world.findFirst<Kyrron::LevelEditor>()) {
        state["editor"] = editor->state();
        // The level the editor shows (and plays, while play-testing).
        if (const auto* shown = world.findFirst<Kyrron::LevelManager>()) {
            // Overwrites any level taken from the game manager; if the editor has no level object,
            // the earlier value stands.
            state["level"] = levelState(*shown);
        }
    }
    return state;
}

} // namespace app
