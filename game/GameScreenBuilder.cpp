#include "game/GameScreenBuilder.h"

#include "framework/ui/BackNavigation.h"
#include "framework/ui/EventBehaviour.h"
#include "framework/ui/UIElement.h"
#include "framework/ui/ZvButton.h"
#include "framework/ui/ZvToggle.h"
#include "game/Celebration.h"
#include "game/GUIManager.h"
#include "game/GameAudio.h"
#include "game/LevelSelectBuilder.h"
#include "game/PassedStroke.h"
#include "game/SavingNotice.h"
#include "game/ScreenElements.h"
#include "game/StrokePicture.h"
#include "platform/engine/World.h"
#include "platform/tween/TrackPlayer.h"
#include "platform/ui/SafeArea.h"
#include "platform/ui/UiImage.h"
#include "platform/ui/UiText.h"
#include "platform/vars/SignalListener.h"

#include <functional>

namespace Kyrron {

namespace {

using ZelvoEngine::UI::UIElement;
using Screen = GameScreenBuilder;

// The elements the wiring reads beside the controls.
constexpr const char* kTitle = "Title";
constexpr const char* kEndPanel = "EndPanel";
constexpr const char* kLevelIcon = "LevelIcon";
constexpr const char* kEndTitle = "EndTitle";
constexpr const char* kCelebration = "Celebration";
constexpr const char* kNoInternet = "NoInternet";
constexpr const char* kNoInternetCard = "NoInternetCard";
constexpr const char* kSettingsPanel = "SettingsPanel";
constexpr const char* kNotSaving = "NotSaving";

// Every element the wiring reads, with its kind: a table that lacks one is refused when read.
const std::vector<LayoutNeed> kWired{
    {kTitle, ElementKind::Text},
    {Screen::kReplay, ElementKind::Control},
    {Screen::kSkip, ElementKind::Control},
    {Screen::kHint, ElementKind::Control},
    {kEndPanel, ElementKind::Panel},
    {kLevelIcon, ElementKind::Picture},
    {kEndTitle, ElementKind::Text},
    {Screen::kNext, ElementKind::Control},
    {kCelebration, ElementKind::Object},
    {LevelSelectBuilder::kPanelName, ElementKind::LevelList},
    {Screen::kCloseLevels, ElementKind::Control},
    {Screen::kLevels, ElementKind::Control},
    {kNoInternet, ElementKind::Backdrop},
    {kNoInternetCard, ElementKind::Panel},
    {Screen::kRetry, ElementKind::Control},
    {kSettingsPanel, ElementKind::Panel},
    {Screen::kSoundSwitch, ElementKind::Switch},
    {Screen::kMusicSwitch, ElementKind::Switch},
    {Screen::kVibrationSwitch, ElementKind::Switch},
    {Screen::kCloseSettings, ElementKind::Control},
    {Screen::kSettings, ElementKind::Control},
    {kNotSaving, ElementKind::Text},
};

// Back-key layers: the request goes to the highest open one first.
constexpr int kEndPanelLayer = 1;
constexpr int kLevelSelectLayer = 2;
constexpr int kOfflineLayer = 3;

// Far enough to start a panel below the bottom edge.
constexpr float kSlideDistance = 1100.0f;
constexpr float kSlideSeconds = 0.3f;
// The game behind an open panel is this much darker.
constexpr float kDimAlpha = 0.5f;

// A callback that acts on `target` while it exists, and does nothing once it is gone.
template <class T, class Action> auto whileAlive(T& target, Action action) {
    return [ref = plat::Ref<T>(target), action](auto&&...) {
        if (T* alive = ref.get()) {
            std::invoke(action, *alive);
        }
    };
}

template <class T, class Action>
void onClick(const ScreenElements& ui, const char* control, T& target, Action action) {
    ui.get<ZelvoEngine::ZvButton>(control).addClickListener(whileAlive(target, action));
}

// The scene's reaction to a signal, heard while `listener` is active.
template <class T, class Action>
void onSignal(plat::SceneObject& listener, plat::GameSignal& signal, T& target, Action action) {
    auto& heard = listener.addComponent<plat::SignalListener>({.signal = signal});
    heard.responses.push_back(whileAlive(target, action));
}

void open(UIElement& panel) {
    panel.show();
}

void close(UIElement& panel) {
    panel.close();
}

// The panel opens and closes with its object, which starts closed. `onBack`: the back key closes
// it when it is the highest open panel of the layers.
UIElement& makePanel(plat::SceneObject& object, int layer, bool onBack) {
    auto& panel = object.addComponent<UIElement>();
    panel.RegisterOnBack = onBack;
    panel.indexLayer = layer;
    object.setActive(false);
    return panel;
}

// A track that raises `panel` from below the screen to its place.
plat::TweenTrack slideUp(plat::SceneObject& panel) {
    const float placed = panel.getComponent<plat::UiImage>()->position.y;
    return {.channel = plat::TweenTrack::Channel::Value,
            .target = plat::Ref<plat::SceneObject>(panel),
            .from = glm::vec3(placed + kSlideDistance),
            .to = glm::vec3(placed),
            .duration = kSlideSeconds,
            .apply = [](plat::SceneObject& o, float y) { o.getComponent<plat::UiImage>()->position.y = y; }};
}

// A track that fades the image of `shade` in from clear to alpha `to`.
plat::TweenTrack fadeIn(plat::SceneObject& shade, float to) {
    return {
        .channel = plat::TweenTrack::Channel::Value,
        .target = plat::Ref<plat::SceneObject>(shade),
        .from = glm::vec3(0.0f),
        .to = glm::vec3(to),
        .duration = kSlideSeconds,
        .apply = [](plat::SceneObject& o, float alpha) { o.getComponent<plat::UiImage>()->color.a = alpha; }};
}

// A shade over the game just under the panel: it shows while the panel is open and darkens as the
// panel comes in (and lightens as it goes) on the panel's timeline, so it is plain that only the
// panel is live. The panel takes the touches, the shade none.
plat::SceneObject& addDim(plat::SceneObject& panel, int panelOrder) {
    plat::UiImage& dim = ScreenElements::coverScreen(*panel.parent(), panel.name() + " Dim", panelOrder - 1);
    dim.color = plat::Color::clear();
    dim.raycastTarget = false;
    plat::SceneObject& shade = dim.object();
    shade.setActive(false);
    auto& follow = panel.addComponent<EventBehaviour>();
    follow.onEnableEvent.addListener(whileAlive(shade, [](plat::SceneObject& o) { o.setActive(true); }));
    follow.onDisableEvent.addListener(whileAlive(shade, [](plat::SceneObject& o) { o.setActive(false); }));
    return shade;
}

// A panel that slides up over the game it dims as it opens (after `delay` seconds), and back down
// as it closes.
UIElement& makeEasedPanel(const ScreenElements& ui, const char* name, int layer, bool onBack, float delay) {
    plat::SceneObject& object = ui.object(name);
    UIElement& panel = makePanel(object, layer, onBack);
    auto& ease = object.addComponent<plat::TrackPlayer>();
    ease.startDelay = delay;
    ease.tracks = {slideUp(object), fadeIn(addDim(object, ui.order(name)), kDimAlpha)};
    panel.localTweenShow = ease;
    return panel;
}

// The no-internet panel fades its backdrop in over the game and raises its card each time it comes
// to life. The screen asks it to open every second while the network stays away, which would
// restart a show animation each time, so it has none: it closes at once, giving the game back as
// soon as the network is.
UIElement& makeOfflinePanel(const ScreenElements& ui) {
    plat::SceneObject& backdrop = ui.object(kNoInternet);
    UIElement& panel = makePanel(backdrop, kOfflineLayer, false);
    auto& ease = backdrop.addComponent<plat::TrackPlayer>();
    ease.tracks = {fadeIn(backdrop, backdrop.getComponent<plat::UiImage>()->color.a),
                   slideUp(ui.object(kNoInternetCard))};
    auto& start = backdrop.addComponent<EventBehaviour>();
    start.onEnableEvent.addListener(whileAlive(ease, [](plat::TrackPlayer& player) {
        player.stop();
        player.play();
    }));
    return panel;
}

// Confetti cannons over the level, under every panel: the world is drawn before the screen.
void addCelebration(plat::SceneObject& at, int sortingOrder, const GameContent& content) {
    auto& party = at.addComponent<Celebration>(
        {.endGameEvent = content.endGameEvent, .currentChooseLevel = content.currentChooseLevel});
    for (const CelebrationCannon& cannon : content.celebration.cannons) {
        plat::SceneObject& place = party.object().createChild("Cannon");
        place.transform().setPosition2D(cannon.at);
        auto& emitter = place.addComponent<plat::ParticleEmitter>();
        emitter.settings = content.celebration.particles;
        emitter.direction = cannon.direction;
        emitter.sortingOrder = sortingOrder;
        party.cannons.emplace_back(emitter);
    }
    if (const auto& burst = content.celebration.burst) {
        auto& emitter = party.object().createChild("Character burst").addComponent<plat::ParticleEmitter>();
        emitter.settings = burst->particles;
        emitter.direction = burst->direction;
        emitter.sortingOrder = sortingOrder;
        party.burst = emitter;
        party.burstAbove = burst->above;
    }
}

// The stroke that passed the level, drawn over the level's picture in its place.
void addStrokePicture(const ScreenElements& ui, const GameContent& content) {
    auto& picture =
        ui.object(kLevelIcon)
            .addComponent<StrokePicture>(
                {.picture = content.store.getOrAdd<PassedStroke>(LevelTemplateLoader::kPassedStroke)});
    picture.frame = ui.get<plat::UiImage>(kLevelIcon);
    picture.sortingOrder = ui.order(kLevelIcon) + 1;
}

// A click flips the shared bool; the switch's "ON" face shows while it is true.
void bindSwitch(const ScreenElements& ui, const char* name, plat::SharedBool& value) {
    auto& toggle = ui.object(name).addComponent<ZelvoEngine::ZvToggle>();
    toggle.keySave.attach(&value);
    toggle.targetMark = ui.switchMark(name);
    onClick(ui, name, toggle, &ZelvoEngine::ZvToggle::Toggle);
}

// Every connection of the screen, panel by panel, then its sounds.
void wire(const ScreenElements& ui, GUIManager& screen, const GameContent& content) {
    plat::SceneObject& root = screen.object();

    // The screen itself; Hint is offered once a rewarded video is ready.
    screen.textLevel = ui.get<plat::UiText>(kTitle);
    onClick(ui, Screen::kReplay, screen, &GUIManager::Replay);
    onClick(ui, Screen::kSkip, screen, &GUIManager::SkipLevel);
    onClick(ui, Screen::kHint, screen, &GUIManager::ShowGuide);
    screen.guideButton = ui.object(Screen::kHint);
    ui.object(Screen::kHint).setActive(false);

    // The end-of-level panel: a passed level opens it (the screen itself only closes it), after the
    // celebration has begun; back does not close it, Next is the way on.
    UIElement& endPanel =
        makeEasedPanel(ui, kEndPanel, kEndPanelLayer, false, content.celebration.panelDelay);
    screen.btnNext = &endPanel;
    screen.iconEndGame = ui.get<plat::UiImage>(kLevelIcon);
    addStrokePicture(ui, content);
    screen.textEndGame = ui.get<plat::UiText>(kEndTitle);
    onClick(ui, Screen::kNext, screen, &GUIManager::NextGame);
    onSignal(root, content.endGameEvent, endPanel, open);
    addCelebration(ui.object(kCelebration), ui.order(kCelebration), content);

    // The level list: opened by its control, closed by its own, by back or by choosing a level (the
    // panel gives way to the level it loaded).
    plat::SceneObject& levelObject = ui.object(LevelSelectBuilder::kPanelName);
    UIElement& levelPanel = makeEasedPanel(ui, LevelSelectBuilder::kPanelName, kLevelSelectLayer, true, 0.0f);
    onClick(ui, Screen::kCloseLevels, levelPanel, close);
    ui.levelList(LevelSelectBuilder::kPanelName).onItemChosen.push_back(whileAlive(levelPanel, close));
    onClick(ui, Screen::kLevels, levelPanel, open);

    // The no-internet panel takes every touch while it is open, and back does not close it: it
    // stays until the network is back.
    screen.popUpRequireInternet = &makeOfflinePanel(ui);
    onClick(ui, Screen::kRetry, screen, &GUIManager::RetryInternet);

    // The settings: the switches flip the sound manager's shared bools. The level list and the settings
    // cover each other's controls, so they share a layer and are never open together.
    bindSwitch(ui, Screen::kSoundSwitch, content.sfx);
    bindSwitch(ui, Screen::kMusicSwitch, content.music);
    bindSwitch(ui, Screen::kVibrationSwitch, content.vibrate);
    UIElement& settings = makeEasedPanel(ui, kSettingsPanel, kLevelSelectLayer, true, 0.0f);
    onClick(ui, Screen::kCloseSettings, settings, close);
    onClick(ui, Screen::kSettings, settings, open);

    // A line at the foot of the screen while the progress is not being saved.
    root.addComponent<SavingNotice>().text = ui.object(kNotSaving);

    // What the screen sounds like beyond its clicks; a granted reward shows the guide or passes
    // the level.
    GameAudio::addGameMusic(root);
    GameAudio::soundOnEnable(ui.object(kEndPanel), GameAudio::kVictory);
    GameAudio::soundOnEnable(levelObject, GameAudio::kLevelListOpen);
    GameAudio::soundOnDisable(levelObject, GameAudio::kLevelListClose);
    GameAudio::soundOnSignal(root, content.showGuideEvent, GameAudio::kHintAppear);
    GameAudio::soundOnSignal(root, content.showGuideEvent, GameAudio::kReward);
    GameAudio::soundOnSignal(root, content.forcePassLevel, GameAudio::kReward);
    GameAudio::hapticOnSignal(root, content.endGameEvent, plat::HapticPattern::Success);
    root.addComponent<ZelvoEngine::UI::BackNavigation>();
}

// Every control of the screen hangs from the safe area, so none lies under the banner.
void hangFromSafeArea(plat::World& world, plat::SceneObject& root) {
    const plat::UiRect area = world.require<plat::SafeArea>().rect();
    auto& frame = root.addComponent<plat::UiElement>();
    frame.anchor = {0.0f, 0.0f};
    frame.position = area.center();
    frame.size = area.size;
    frame.raycastTarget = false;
}

} // namespace

const LayoutTable& GameScreenBuilder::loadLayout(plat::AssetStore& store) {
    const auto& table = store.load<LayoutTable>(kLayout);
    table.expect(kWired);
    return table;
}

GUIManager& GameScreenBuilder::build(plat::World& world, const GameContent& content) {
    GUIManager* screen = nullptr;
    // Built and wired before it wakes: its creation reads the remote switch and starts its routines.
    world.createObject("GameScreen", nullptr, [&](plat::SceneObject& root) {
        hangFromSafeArea(world, root);
        screen = &root.addComponent<GUIManager>({.levelDatas = content.levels,
                                                 .endGameEvent = content.endGameEvent,
                                                 .showGuideEvent = content.showGuideEvent,
                                                 .ForcePassGameEvent = content.forcePassLevel,
                                                 .currentChooseLevel = content.currentChooseLevel,
                                                 .currentUnlockLevel = content.currentUnlockLevel});
        wire(ScreenElements::build(world, root, content.gameScreen, content), *screen, content);
    });
    return *screen;
}

} // namespace Kyrron
