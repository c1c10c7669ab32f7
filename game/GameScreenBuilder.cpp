#include "game/GameScreenBuilder.h"

#include "framework/ui/BackNavigation.h"
#include "framework/ui/UIElement.h"
#include "framework/ui/ZvButton.h"
#include "framework/ui/ZvToggle.h"
#include "game/Celebration.h"
#include "game/GUIManager.h"
#include "game/GameArt.h"
#include "game/GameAudio.h"
#include "game/LevelSelectBuilder.h"
#include "platform/engine/World.h"
#include "platform/render/DesignResolution.h"
#include "platform/tween/TrackPlayer.h"
#include "platform/ui/SafeArea.h"
#include "platform/ui/UiButtonLook.h"
#include "platform/ui/UiImage.h"
#include "platform/ui/UiText.h"
#include "platform/vars/SignalListener.h"

namespace Kyrron {

namespace {

using ZelvoEngine::UI::UIElement;

// Drawn above the level, below the ad placeholders.
constexpr int kScreenOrder = 100;
constexpr int kPanelOrder = 120;
constexpr int kLevelSelectOrder = 140;
constexpr int kSettingsOrder = 150;
// Over everything of the game, so nothing can be played while it is open.
constexpr int kOfflineOrder = 160;

// Back-key layers: the request goes to the highest open one first.
constexpr int kEndPanelLayer = 1;
constexpr int kLevelSelectLayer = 2;
constexpr int kOfflineLayer = 3;
// Above everything of the level (its layers go up to 30).
constexpr int kConfettiOrder = 50;

// Far enough to start the end-of-level panel below the bottom edge.
constexpr float kSlideDistance = 1100.0f;
constexpr float kSlideSeconds = 0.3f;

const plat::Color kButton{0.24f, 0.50f, 1.0f, 1.0f};
const plat::Color kLabel = plat::Color::white();
const plat::Color kPanel{0.16f, 0.18f, 0.26f, 1.0f};
const plat::Color kQuiet{0.62f, 0.64f, 0.72f, 1.0f};

constexpr float kIconSize = 44.0f;
constexpr float kIconInset = 18.0f;
constexpr float kLabelSize = 32.0f;
constexpr glm::vec2 kControlSize{196.0f, 84.0f};
// Under the no-internet card: nothing of the game shows through.
const plat::Color kShade{0.09f, 0.09f, 0.12f, 1.0f};

const GameArt& art() {
    return plat::World::current().service<GameArt>();
}

plat::UiText& addText(plat::SceneObject& parent, const std::string& name, const std::string& text,
                      glm::vec2 at, glm::vec2 size, float fontSize, int order) {
    auto& label = parent.createChild(name).addComponent<plat::UiText>();
    label.text = text;
    label.position = at;
    label.size = size;
    label.fontSize = fontSize;
    label.color = kLabel;
    label.sortingOrder = order;
    // Words on the screen do not stop a stroke under them; controls and panels do.
    label.raycastTarget = false;
    return label;
}

// A picture that the pointer passes through.
plat::UiImage& addPicture(plat::SceneObject& parent, const std::string& name, const char* piece, glm::vec2 at,
                          glm::vec2 size, int order) {
    auto& picture = parent.createChild(name).addComponent<plat::UiImage>();
    picture.sprite = art().sprite(piece);
    picture.position = at;
    picture.size = size;
    picture.sortingOrder = order;
    picture.raycastTarget = false;
    return picture;
}

// A rect that takes the pointer: the body of controls and panels, drawn with the frame `piece`
// of the art (or filled with `colour` when the art has no picture for it).
plat::SceneObject& addRect(plat::SceneObject& parent, const std::string& name, glm::vec2 anchor, glm::vec2 at,
                           glm::vec2 size, plat::Color colour, int order, const char* piece) {
    plat::SceneObject& object = parent.createChild(name);
    auto& background = object.addComponent<plat::UiImage>();
    background.anchor = anchor;
    background.position = at;
    background.size = size;
    background.sortingOrder = order;
    const ArtPiece& frame = art().piece(piece);
    background.sprite = frame.sprite;
    background.border = frame.border;
    background.color = frame.sprite ? plat::Color::white() : colour;
    return object;
}

// A control: a rounded body with its icon (if any) and label, showing when it is pressed and when
// it does not react.
ZelvoEngine::ZvButton& addButton(plat::SceneObject& parent, const std::string& name, const std::string& label,
                                 glm::vec2 anchor, glm::vec2 at, glm::vec2 size, int order,
                                 const char* icon = nullptr) {
    plat::SceneObject& object = addRect(parent, name, anchor, at, size, kButton, order, GameArt::kButton);
    auto& look = object.addComponent<plat::UiButtonLook>();
    look.image = object.getComponent<plat::UiImage>();
    look.normal = look.image->sprite;
    look.pressed = art().sprite(GameArt::kButtonPressed);
    look.disabled = art().sprite(GameArt::kButtonDisabled);
    // The icon sits at the left end and the label takes the rest; without one the label is centred.
    const float iconRoom = icon != nullptr ? kIconInset + kIconSize : 0.0f;
    auto& text = addText(object, name + " label", label, {iconRoom * 0.5f, -3.0f},
                         {size.x - iconRoom, size.y}, kLabelSize, order + 1);
    text.anchor = {0.5f, 0.5f};
    look.labels.emplace_back(text);
    if (icon != nullptr) {
        auto& picture =
            addPicture(object, name + " icon", icon, {-size.x * 0.5f + kIconInset + kIconSize * 0.5f, -3.0f},
                       {kIconSize, kIconSize}, order + 1);
        look.icons.emplace_back(picture);
    }
    return GameAudio::withClickSound(object.addComponent<ZelvoEngine::ZvButton>());
}

// While a panel is open, nothing under it takes a touch: it is what the player deals with now.
plat::SceneObject& addPanel(plat::SceneObject& parent, const std::string& name, glm::vec2 at, glm::vec2 size,
                            int order) {
    plat::SceneObject& panel = addRect(parent, name, {0.5f, 0.5f}, at, size, kPanel, order, GameArt::kPanel);
    panel.getComponent<plat::UiImage>()->modal = true;
    return panel;
}

// The panel rises from below the screen to its place as it opens (after `delay` seconds), and
// sinks back as it closes.
plat::TrackPlayer& addSlideIn(plat::SceneObject& panel, float delay = 0.0f) {
    auto& player = panel.addComponent<plat::TrackPlayer>();
    player.startDelay = delay;
    const float placed = panel.getComponent<plat::UiImage>()->position.y;
    player.tracks.push_back(
        {.channel = plat::TweenTrack::Channel::Value,
         .from = glm::vec3(placed + kSlideDistance),
         .to = glm::vec3(placed),
         .duration = kSlideSeconds,
         .apply = [](plat::SceneObject& o, float y) { o.getComponent<plat::UiImage>()->position.y = y; }});
    return player;
}

// A callback that acts on `target` while it exists, and does nothing once it is gone.
template <class T, class Action> auto whileAlive(T& target, Action action) {
    return [ref = plat::Ref<T>(target), action](auto&&...) {
        if (T* alive = ref.get()) {
            action(*alive);
        }
    };
}

// Confetti cannons over the level, under every panel: the world is drawn before the screen.
void addCelebration(plat::SceneObject& root, const GameContent& content) {
    auto& party = root.createChild("Celebration").addComponent<Celebration>();
    party.endGameEvent = &content.endGameEvent;
    party.currentChooseLevel = &content.currentChooseLevel;
    for (const CelebrationCannon& cannon : content.celebration.cannons) {
        plat::SceneObject& at = party.object().createChild("Cannon");
        at.transform().setPosition2D(cannon.at);
        auto& emitter = at.addComponent<plat::ParticleEmitter>();
        emitter.settings = content.celebration.particles;
        emitter.direction = cannon.direction;
        emitter.sortingOrder = kConfettiOrder;
        party.cannons.emplace_back(emitter);
    }
}

const plat::Color kSwitchOn{0.20f, 0.70f, 0.35f, 1.0f};

// A switch row: the name, and a control bound to the shared bool whose "ON" mark shows while
// the bool is true (the "OFF" face lies under it).
void addSwitch(plat::SceneObject& panel, const std::string& name, const std::string& label,
               plat::SharedBool& value, float y) {
    addText(panel, name + " name", label, {-90.0f, y}, {260.0f, 64.0f}, 38.0f, kSettingsOrder + 1);
    auto& button =
        addButton(panel, name, "OFF", {0.5f, 0.5f}, {130.0f, y}, {150.0f, 72.0f}, kSettingsOrder + 1);
    // Off is a quiet grey, on the green face over it.
    button.object().getComponent<plat::UiButtonLook>()->normal = art().sprite(GameArt::kSwitchOff);
    plat::SceneObject& mark = addRect(button.object(), name + " on", {0.5f, 0.5f}, {0.0f, 0.0f},
                                      {150.0f, 72.0f}, kSwitchOn, kSettingsOrder + 3, GameArt::kSwitchOn);
    mark.getComponent<plat::UiImage>()->raycastTarget = false;
    auto& on = addText(mark, name + " on label", "ON", {0.0f, -3.0f}, {150.0f, 72.0f}, kLabelSize,
                       kSettingsOrder + 4);
    on.anchor = {0.5f, 0.5f};
    auto& toggle = button.object().addComponent<ZelvoEngine::ZvToggle>();
    toggle.keySave.attach(&value);
    toggle.targetMark = mark;
    button.addClickListener(whileAlive(toggle, [](ZelvoEngine::ZvToggle& target) { target.Toggle(); }));
}

// The settings panel, opened by the gear control and closed by its own or by back.
void addSettings(plat::SceneObject& root, const GameContent& content) {
    plat::SceneObject& panel =
        addPanel(root, "SettingsPanel", {0.0f, -100.0f}, {520.0f, 560.0f}, kSettingsOrder);
    addText(panel, "SettingsTitle", "SETTINGS", {0.0f, -215.0f}, {480.0f, 60.0f}, 44.0f, kSettingsOrder + 1);
    addSwitch(panel, GameScreenBuilder::kSoundSwitch, "Sound", content.sfx, -100.0f);
    addSwitch(panel, GameScreenBuilder::kMusicSwitch, "Music", content.music, 0.0f);
    addSwitch(panel, GameScreenBuilder::kVibrationSwitch, "Vibration", content.vibrate, 100.0f);
    auto& element = panel.addComponent<ZelvoEngine::UI::UIElement>();
    element.RegisterOnBack = true;
    // The level list and the settings cover each other's controls, so they are never open together.
    element.indexLayer = kLevelSelectLayer;
    auto& close = addButton(panel, GameScreenBuilder::kCloseSettings, "Close", {0.5f, 1.0f}, {0.0f, -80.0f},
                            {260.0f, 88.0f}, kSettingsOrder + 1);
    close.addClickListener(whileAlive(element, [](UIElement& target) { target.close(); }));
    panel.setActive(false);
    // In the corner between the level list's control and the banner: strokes never go there.
    auto& gear = addButton(root, GameScreenBuilder::kSettings, "", {1.0f, 1.0f}, {-58.0f, -164.0f},
                           {76.0f, 76.0f}, kScreenOrder, GameArt::kSettings);
    gear.addClickListener(whileAlive(element, [](UIElement& target) { target.show(); }));
}

// What the screen sounds like beyond its clicks.
void addSounds(plat::SceneObject& root, const GameContent& content, plat::SceneObject& endPanel,
               plat::SceneObject& levelPanel) {
    GameAudio::addGameMusic(root);
    GameAudio::soundOnEnable(endPanel, GameAudio::kVictory);
    GameAudio::soundOnEnable(levelPanel, GameAudio::kLevelListOpen);
    GameAudio::soundOnDisable(levelPanel, GameAudio::kLevelListClose);
    // A granted reward shows the guide or passes the level.
    GameAudio::soundOnSignal(root, content.showGuideEvent, GameAudio::kHintAppear);
    GameAudio::soundOnSignal(root, content.showGuideEvent, GameAudio::kReward);
    GameAudio::soundOnSignal(root, content.forcePassLevel, GameAudio::kReward);
    GameAudio::hapticOnSignal(root, content.endGameEvent, plat::HapticPattern::Success);
}

void wire(GUIManager& screen, const GameContent& content) {
    screen.levelDatas = &content.levels;
    screen.endGameEvent = &content.endGameEvent;
    screen.showGuideEvent = &content.showGuideEvent;
    screen.ForcePassGameEvent = &content.forcePassLevel;
    screen.currentChooseLevel = &content.currentChooseLevel;
    screen.currentUnlockLevel = &content.currentUnlockLevel;
}

// Every control of the screen hangs from the safe area, so none lies under the banner.
plat::UiRect hangFromSafeArea(plat::World& world, plat::SceneObject& root) {
    const plat::UiRect area = world.service<plat::SafeArea>().rect();
    auto& frame = root.addComponent<plat::UiElement>();
    frame.anchor = {0.0f, 0.0f};
    frame.position = area.center();
    frame.size = area.size;
    frame.raycastTarget = false;
    return area;
}

} // namespace

GUIManager& GameScreenBuilder::build(plat::World& world, const GameContent& content) {
    plat::SceneObject& root = world.createObject("GameScreen");
    // Wired while asleep: its creation reads the remote switch and starts its routines.
    root.setActive(false);
    const plat::UiRect safeArea = hangFromSafeArea(world, root);
    auto& screen = root.addComponent<GUIManager>();
    wire(screen, content);

    screen.textLevel = addText(root, "Title", "LEVEL", {0.0f, 80.0f}, {420.0f, 80.0f}, 56.0f, kScreenOrder);
    screen.textLevel->anchor = {0.5f, 0.0f};
    auto& replay = addButton(root, kReplay, "Replay", {0.0f, 0.0f}, {108.0f, 80.0f}, kControlSize,
                             kScreenOrder, GameArt::kReplay);
    replay.addClickListener(whileAlive(screen, [](GUIManager& target) { target.Replay(); }));
    auto& skip = addButton(root, kSkip, "Skip", {1.0f, 0.0f}, {-108.0f, 80.0f}, kControlSize, kScreenOrder,
                           GameArt::kSkip);
    skip.addClickListener(whileAlive(screen, [](GUIManager& target) { target.SkipLevel(); }));
    auto& hint = addButton(root, kHint, "Hint", {0.0f, 1.0f}, {108.0f, -250.0f}, kControlSize, kScreenOrder,
                           GameArt::kHint);
    hint.addClickListener(whileAlive(screen, [](GUIManager& target) { target.ShowGuide(); }));
    hint.object().setActive(false); // offered once a rewarded video is ready
    screen.guideButton = hint.object();

    // The end-of-level panel: the passed level's picture and the next-level control.
    plat::SceneObject& endPanel = addPanel(root, "EndPanel", {0.0f, -150.0f}, {460.0f, 500.0f}, kPanelOrder);
    addText(endPanel, "EndTitle", "LEVEL COMPLETE", {0.0f, -200.0f}, {420.0f, 50.0f}, 38.0f, kPanelOrder + 1);
    auto& icon = endPanel.createChild("LevelIcon").addComponent<plat::UiImage>();
    icon.position = {0.0f, -35.0f};
    icon.size = {240.0f, 240.0f};
    icon.sortingOrder = kPanelOrder + 1;
    screen.iconEndGame = icon;
    auto& next = addButton(endPanel, kNext, "Next", {0.5f, 1.0f}, {0.0f, -80.0f}, {260.0f, 88.0f},
                           kPanelOrder + 1, GameArt::kPlay);
    next.addClickListener(whileAlive(screen, [](GUIManager& target) { target.NextGame(); }));
    auto& endPanelElement = endPanel.addComponent<ZelvoEngine::UI::UIElement>();
    // The celebration plays first; the panel is open (and takes the touches) from the pass on.
    endPanelElement.localTweenShow = addSlideIn(endPanel, content.celebration.panelDelay);
    // Back does not close it: Next is the way on from a passed level.
    endPanelElement.indexLayer = kEndPanelLayer;
    screen.btnNext = &endPanelElement;
    endPanel.setActive(false);
    // Scene wiring: a passed level opens the panel (the screen itself only closes it).
    auto& endListener = root.addComponent<plat::SignalListener>({.signal = content.endGameEvent});
    endListener.responses.push_back(whileAlive(*screen.btnNext, [](UIElement& target) { target.show(); }));
    addCelebration(root, content);

    // The level-select list, opened by its control and closed by its own or by choosing a level.
    BoxSelectLevel& levels = LevelSelectBuilder::build(world, root, content, kLevelSelectOrder);
    plat::SceneObject& levelPanel = *levels.object().parent();
    levelPanel.getComponent<plat::UiImage>()->modal = true;
    auto& levelPanelElement = levelPanel.addComponent<ZelvoEngine::UI::UIElement>();
    levelPanelElement.RegisterOnBack = true;
    levelPanelElement.indexLayer = kLevelSelectLayer;
    auto& close = addButton(levelPanel, kCloseLevels, "Close", {0.5f, 1.0f}, {0.0f, -95.0f}, {260.0f, 88.0f},
                            kLevelSelectOrder + 1);
    close.addClickListener(whileAlive(levelPanelElement, [](UIElement& target) { target.close(); }));
    // Choosing a level is the end of the visit: the panel gives way to the level it loaded.
    levels.onItemChosen.push_back(whileAlive(levelPanelElement, [](UIElement& target) { target.close(); }));
    levelPanel.setActive(false);
    auto& open = addButton(root, kLevels, "Levels", {1.0f, 1.0f}, {-108.0f, -250.0f}, kControlSize,
                           kScreenOrder, GameArt::kLevels);
    open.addClickListener(whileAlive(levelPanelElement, [](UIElement& target) { target.show(); }));

    // The no-internet panel covers the whole screen (the banner's strip too) and takes every touch
    // while it is open.
    plat::SceneObject& offline =
        addRect(root, "NoInternet", {0.5f, 0.5f}, plat::kDesignResolution * 0.5f - safeArea.center(),
                plat::kDesignResolution, kShade, kOfflineOrder, "");
    plat::SceneObject& card =
        addPanel(offline, "NoInternetCard", {0.0f, 0.0f}, {560.0f, 520.0f}, kOfflineOrder + 1);
    addPicture(card, "NoInternetIcon", GameArt::kOffline, {0.0f, -110.0f}, {120.0f, 120.0f},
               kOfflineOrder + 2);
    addText(card, "NoInternetText", "No internet connection", {0.0f, 20.0f}, {520.0f, 60.0f}, 38.0f,
            kOfflineOrder + 2);
    addText(card, "NoInternetHint", "Connect to go on playing", {0.0f, 80.0f}, {520.0f, 50.0f}, 30.0f,
            kOfflineOrder + 2)
        .color = kQuiet;
    auto& retry = addButton(card, kRetry, "Retry", {0.5f, 0.5f}, {0.0f, 170.0f}, kControlSize,
                            kOfflineOrder + 2, GameArt::kReplay);
    retry.addClickListener(whileAlive(screen, [](GUIManager& target) { target.RetryInternet(); }));
    screen.popUpRequireInternet = &offline.addComponent<ZelvoEngine::UI::UIElement>();
    // Back does not close it either: it stays until the network is back.
    screen.popUpRequireInternet->indexLayer = kOfflineLayer;
    offline.setActive(false);

    addSettings(root, content);
    addSounds(root, content, endPanel, levelPanel);
    root.addComponent<ZelvoEngine::UI::BackNavigation>();
    root.setActive(true);
    return screen;
}

} // namespace Kyrron
