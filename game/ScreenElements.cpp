#include "game/ScreenElements.h"

#include "framework/ui/ZvButton.h"
#include "game/GameArt.h"
#include "game/GameAudio.h"
#include "game/LevelSelectBuilder.h"
#include "platform/engine/World.h"
#include "platform/render/DesignResolution.h"
#include "platform/ui/UiButton.h"
#include "platform/ui/UiButtonLook.h"
#include "platform/ui/UiImage.h"
#include "platform/ui/UiText.h"

namespace Kyrron {

namespace {

using Built = ScreenElements::Built;

// The bodies' colours where the art has no picture for them.
const plat::Color kButton{0.24f, 0.50f, 1.0f, 1.0f};
const plat::Color kPanel{0.16f, 0.18f, 0.26f, 1.0f};
const plat::Color kSwitchOn{0.20f, 0.70f, 0.35f, 1.0f};

// A control's icon sits at its left end and its label takes the rest; without an icon the label
// is centred. Both sit a little above the middle, where the eye puts the middle of the body.
constexpr float kIconSize = 44.0f;
constexpr float kIconInset = 18.0f;
constexpr float kLabelSize = 32.0f;
constexpr float kRaise = -3.0f;
constexpr const char* kOffFace = "OFF";
constexpr const char* kOnFace = "ON";

template <class T> T& place(plat::SceneObject& parent, const LayoutElement& element) {
    auto& rect = parent.createChild(element.name).addComponent<T>();
    rect.anchor = element.anchor;
    rect.position = element.at;
    rect.size = element.size;
    rect.sortingOrder = element.order;
    return rect;
}

// Words on the screen do not stop a stroke under them; controls and panels do.
plat::UiText& addText(plat::SceneObject& parent, const LayoutElement& element) {
    auto& label = place<plat::UiText>(parent, element);
    label.text = element.text;
    label.fontSize = element.fontSize;
    label.color = element.colour;
    label.raycastTarget = false;
    return label;
}

plat::UiImage& addPicture(const GameArt& art, plat::SceneObject& parent, const LayoutElement& element) {
    auto& picture = place<plat::UiImage>(parent, element);
    picture.sprite = art.sprite(element.art);
    picture.raycastTarget = false;
    return picture;
}

// A rect that takes the pointer, drawn with the frame `piece` of the art (or filled with `colour`
// when the art has no picture for it).
plat::SceneObject& addRect(const GameArt& art, plat::SceneObject& parent, const LayoutElement& element,
                           plat::Color colour, const char* piece) {
    auto& background = place<plat::UiImage>(parent, element);
    const ArtPiece& frame = art.piece(piece);
    background.sprite = frame.sprite;
    background.border = frame.border;
    background.color = frame.sprite ? plat::Color::white() : colour;
    return background.object();
}

// A centred piece of `element`, one sorting order up per `layer`.
LayoutElement inside(const LayoutElement& element, const char* suffix, int layer) {
    LayoutElement piece;
    piece.name = element.name + suffix;
    piece.kind = ElementKind::Text;
    piece.at = {0.0f, kRaise};
    piece.size = element.size;
    piece.order = element.order + layer;
    piece.fontSize = kLabelSize;
    return piece;
}

// The body shows when it is pressed and when it does not react; a click plays the click sound.
Built addControl(const GameArt& art, plat::SceneObject& parent, const LayoutElement& element) {
    plat::SceneObject& object = addRect(art, parent, element, kButton, GameArt::kButton);
    auto& look = object.addComponent<plat::UiButtonLook>();
    look.image = object.getComponent<plat::UiImage>();
    look.normal = look.image->sprite;
    look.pressed = art.sprite(GameArt::kButtonPressed);
    look.disabled = art.sprite(GameArt::kButtonDisabled);
    const float iconRoom = element.art.empty() ? 0.0f : kIconInset + kIconSize;
    LayoutElement label = inside(element, " label", 1);
    label.text = element.text;
    label.at.x = iconRoom * 0.5f;
    label.size.x -= iconRoom;
    look.labels.emplace_back(addText(object, label));
    if (!element.art.empty()) {
        LayoutElement icon = inside(element, " icon", 1);
        icon.art = element.art;
        icon.at.x = -element.size.x * 0.5f + kIconInset + kIconSize * 0.5f;
        icon.size = {kIconSize, kIconSize};
        look.icons.emplace_back(addPicture(art, object, icon));
    }
    GameAudio::withClickSound(object.addComponent<ZelvoEngine::ZvButton>());
    return {.object = object};
}

// A control whose "OFF" face lies under a mark with the "ON" face, which its toggle shows. Either
// face goes down under a finger in its own colour, as a control's body does.
Built addSwitch(const GameArt& art, plat::SceneObject& parent, const LayoutElement& element) {
    LayoutElement body = element;
    body.text = kOffFace;
    body.art.clear();
    const Built control = addControl(art, parent, body);
    // Off is a quiet grey, on the green face over it.
    auto& offLook = *control.object->getComponent<plat::UiButtonLook>();
    offLook.normal = art.sprite(GameArt::kSwitchOff);
    offLook.pressed = art.sprite(GameArt::kSwitchOffPressed);
    LayoutElement face = inside(element, " on", 2);
    face.at = {0.0f, 0.0f};
    plat::SceneObject& mark = addRect(art, *control.object, face, kSwitchOn, GameArt::kSwitchOn);
    mark.getComponent<plat::UiImage>()->raycastTarget = false;
    LayoutElement words = inside(element, " on label", 3);
    words.text = kOnFace;
    auto& onLook = mark.addComponent<plat::UiButtonLook>();
    onLook.button = control.object->getComponent<plat::UiButton>();
    onLook.image = mark.getComponent<plat::UiImage>();
    onLook.normal = onLook.image->sprite;
    onLook.pressed = art.sprite(GameArt::kSwitchOnPressed);
    onLook.labels.emplace_back(addText(mark, words));
    return {.object = control.object, .mark = mark};
}

// While a panel is open, nothing under it takes a touch: it is what the player deals with now.
Built addPanel(const GameArt& art, plat::SceneObject& parent, const LayoutElement& element) {
    plat::SceneObject& panel = addRect(art, parent, element, kPanel, GameArt::kPanel);
    panel.getComponent<plat::UiImage>()->modal = true;
    return {.object = panel};
}

// Like a panel, nothing under it takes a touch while it shows.
Built addBackdrop(plat::SceneObject& parent, const LayoutElement& element) {
    plat::UiImage& shade = ScreenElements::coverScreen(parent, element.name, element.order);
    shade.color = element.colour;
    shade.modal = true;
    return {.object = shade.object()};
}

Built addLevelList(plat::World& world, plat::SceneObject& parent, const LayoutElement& element,
                   const GameContent& content) {
    BoxSelectLevel& list = LevelSelectBuilder::build(world, parent, content, element.order);
    plat::SceneObject& panel = *list.object().parent();
    panel.setName(element.name);
    panel.getComponent<plat::UiImage>()->modal = true;
    return {.object = panel, .list = list};
}

} // namespace

ScreenElements ScreenElements::build(plat::World& world, plat::SceneObject& root, const LayoutTable& table,
                                     const GameContent& content) {
    const GameArt& art = world.require<GameArt>();
    ScreenElements elements;
    for (const LayoutElement& element : table.elements()) {
        plat::SceneObject& parent = element.parent.empty() ? root : elements.object(element.parent);
        Built& built = elements.built_[element.name];
        switch (element.kind) {
        case ElementKind::Text:
            built.object = addText(parent, element).object();
            break;
        case ElementKind::Picture:
            built.object = addPicture(art, parent, element).object();
            break;
        case ElementKind::Control:
            built = addControl(art, parent, element);
            break;
        case ElementKind::Switch:
            built = addSwitch(art, parent, element);
            break;
        case ElementKind::Panel:
            built = addPanel(art, parent, element);
            break;
        case ElementKind::Backdrop:
            built = addBackdrop(parent, element);
            break;
        case ElementKind::LevelList:
            built = addLevelList(world, parent, element, content);
            break;
        case ElementKind::Object:
            built.object = parent.createChild(element.name);
            break;
        }
        built.order = element.order;
    }
    return elements;
}

plat::UiImage& ScreenElements::coverScreen(plat::SceneObject& parent, const std::string& name, int order) {
    const auto* area = parent.getComponent<plat::UiElement>();
    auto& cover = parent.createChild(name).addComponent<plat::UiImage>();
    cover.position = plat::kDesignResolution * 0.5f -
                     (area != nullptr ? area->screenRect().center() : plat::kDesignResolution * 0.5f);
    cover.size = plat::kDesignResolution;
    cover.sortingOrder = order;
    return cover;
}

// Programming errors, since the table's needs are checked when it is read: the wiring reads an
// element it does not list there, or as another kind.
const ScreenElements::Built& ScreenElements::built(std::string_view name) const {
    const auto it = built_.find(name);
    if (it == built_.end()) {
        plat::fatal("ScreenElements: the layout table has no element \"" + std::string(name) +
                    "\"; list it in the screen's needs, which reading the table checks");
    }
    return it->second;
}

plat::SceneObject& ScreenElements::switchMark(std::string_view name) const {
    const Built& element = built(name);
    if (!element.mark) {
        plat::fatal("ScreenElements::switchMark: \"" + std::string(name) + "\" is no switch");
    }
    return *element.mark;
}

BoxSelectLevel& ScreenElements::levelList(std::string_view name) const {
    const Built& element = built(name);
    if (!element.list) {
        plat::fatal("ScreenElements::levelList: \"" + std::string(name) + "\" is no level list");
    }
    return *element.list;
}

} // namespace Kyrron
