#include "game/LevelSelectBuilder.h"

#include "framework/core/GraphicColorPicker.h"
#include "framework/core/ImageSpritePicker.h"
#include "framework/ui/ZvButton.h"
#include "game/GameArt.h"
#include "game/GameAudio.h"
#include "platform/render/DesignResolution.h"
#include "platform/ui/UiButton.h"

#include <algorithm>
#include <array>
#include <cmath>

namespace Kyrron {

namespace {

constexpr float kViewportWidth = 640.0f;
constexpr glm::vec2 kItemSize{600.0f, 120.0f};
constexpr float kIconSize = 96.0f;
constexpr float kBadgeSize = 48.0f;
constexpr float kRowSpacing = 16.0f;
// Half the spacing: scrolled by whole rows, the viewport then shows whole rows only.
constexpr float kRowPadding = kRowSpacing / 2.0f;
// Wide enough for the frame to cover the screen from side to side.
constexpr float kFrameSide = 40.0f;
// Taller than a row, so an edge covers all of a row that sticks out of the viewport; with the
// viewport, the frame fills the screen from top to bottom.
constexpr float kMinEdgeHeight = 190.0f;
constexpr plat::Color kFrameColour{0.08f, 0.08f, 0.12f, 1.0f};
// An item's body where the art has no picture for it.
constexpr plat::Color kItemColour{0.2f, 0.22f, 0.3f, 1.0f};

// Text colours of the passed, newest and locked states.
const std::vector<plat::Color> kStateColours{
    {1.0f, 1.0f, 1.0f, 1.0f},
    {1.0f, 0.79f, 0.24f, 1.0f},
    {0.45f, 0.45f, 0.5f, 1.0f},
};

// The art's pictures of the passed, newest and locked states, in that order.
std::vector<std::shared_ptr<const plat::Sprite>> stateFrames(const GameArt& art,
                                                             std::array<const char*, 3> pieces) {
    std::vector<std::shared_ptr<const plat::Sprite>> frames;
    frames.reserve(pieces.size());
    for (const char* piece : pieces) {
        frames.push_back(art.sprite(piece));
    }
    return frames;
}

std::shared_ptr<plat::SceneObject> itemTemplate(plat::World& world, const GameContent& content) {
    std::shared_ptr<plat::SceneObject> root = plat::SceneObject::makeTemplate("Level");
    const GameArt& art = world.require<GameArt>();
    auto& background = root->addComponent<plat::UiImage>();
    background.size = kItemSize;
    background.border = art.piece(GameArt::kItemPassed).border;
    background.color = art.sprite(GameArt::kItemPassed) ? plat::Color::white() : kItemColour;
    GameAudio::withClickSound(root->addComponent<ZelvoEngine::ZvButton>());
    auto& item = root->addComponent<ItemChooseLevel>(
        {.currentUnlockLevel = content.currentUnlockLevel, .levelChoose = content.currentChooseLevel});
    item.bg = root->addComponent<ZelvoEngine::Core::ImageSpritePicker>();
    item.bg->frames = stateFrames(art, {GameArt::kItemPassed, GameArt::kItemNewest, GameArt::kItemLocked});

    auto& icon = root->createChild("Icon").addComponent<plat::UiImage>();
    icon.anchor = {0.0f, 0.5f};
    icon.position = {kIconSize * 0.5f + 14.0f, 0.0f};
    icon.size = {kIconSize, kIconSize};
    icon.raycastTarget = false;
    item.icon = icon;

    plat::SceneObject& badge = root->createChild("Badge");
    auto& mark = badge.addComponent<plat::UiImage>();
    mark.anchor = {1.0f, 0.5f};
    mark.position = {-kBadgeSize * 0.5f - 26.0f, 0.0f};
    mark.size = {kBadgeSize, kBadgeSize};
    mark.raycastTarget = false;
    item.badge = badge.addComponent<ZelvoEngine::Core::ImageSpritePicker>();
    item.badge->frames = stateFrames(art, {GameArt::kCheck, GameArt::kPlay, GameArt::kLock});

    plat::SceneObject& label = root->createChild("Number");
    auto& text = label.addComponent<plat::UiText>();
    text.size = {kItemSize.x - 2.0f * kIconSize, kItemSize.y};
    text.fontSize = 48.0f;
    text.raycastTarget = false;
    auto& colours = label.addComponent<ZelvoEngine::Core::GraphicColorPicker>();
    colours.targetGraphic = {plat::Ref<plat::UiElement>(text)};
    colours.colors = kStateColours;
    item.textLevel = text;
    return root;
}

// The viewport's height within `room`: an odd number of row pitches, so that the list opened with
// the chosen level in the middle (or at either end) shows whole rows, none cut at its edges.
float wholeRowsHeight(float room) {
    const float pitch = kItemSize.y + kRowSpacing;
    int rows = static_cast<int>(std::floor(room / pitch));
    rows -= rows % 2 == 0 ? 1 : 0;
    return static_cast<float>(std::max(rows, 1)) * pitch;
}

plat::SceneObject& addEdge(plat::SceneObject& panel, const char* name, float anchorY, float height) {
    plat::SceneObject& edge = panel.createChild(name);
    auto& band = edge.addComponent<plat::UiImage>();
    band.anchor = {0.5f, anchorY};
    band.position = {0.0f, (anchorY == 0.0f ? 0.5f : -0.5f) * height};
    band.size = {kViewportWidth + 2.0f * kFrameSide, height};
    band.color = kFrameColour;
    return edge;
}

// The frame goes on under the banner's strip, down to the screen's bottom edge: the list then
// fills the screen whether a banner shows there or not. The banner draws over it.
void addBannerStrip(plat::SceneObject& panel, float height) {
    if (height <= 0.0f) {
        return;
    }
    auto& strip = panel.createChild("Banner Strip").addComponent<plat::UiImage>();
    strip.anchor = {0.5f, 1.0f};
    strip.position = {0.0f, height * 0.5f};
    strip.size = {kViewportWidth + 2.0f * kFrameSide, height};
    strip.color = kFrameColour;
    strip.raycastTarget = false;
}

void addTitle(plat::SceneObject& edge, float height) {
    auto& text = edge.createChild("Title").addComponent<plat::UiText>();
    text.size = {kViewportWidth, height};
    text.text = "LEVELS";
    text.fontSize = 56.0f;
    text.raycastTarget = false;
}

void setSortingOrder(const plat::SceneObject& root, int sortingOrder) {
    for (plat::UiElement* element : root.getComponentsInChildren<plat::UiElement>(true)) {
        element->sortingOrder = sortingOrder;
    }
}

} // namespace

BoxSelectLevel& LevelSelectBuilder::build(plat::World& world, plat::SceneObject& parent,
                                          const GameContent& content, int sortingOrder) {
    plat::SceneObject& panel = world.createObject(kPanelName, &parent);
    // The frame fills the height it is given (the screen's safe area); the edges keep theirs.
    const auto* area = parent.getComponent<plat::UiElement>();
    const plat::UiRect room =
        area != nullptr ? area->screenRect() : plat::UiRect{{0.0f, 0.0f}, plat::kDesignResolution};
    const float height = room.size.y;
    const glm::vec2 viewportSize{kViewportWidth, wholeRowsHeight(height - 2.0f * kMinEdgeHeight)};
    const float edgeHeight = (height - viewportSize.y) * 0.5f;
    auto& frame = panel.addComponent<plat::UiImage>();
    frame.size = {kViewportWidth + 2.0f * kFrameSide, height};
    frame.color = kFrameColour;

    BoxSelectLevel* list = nullptr;
    // Its activation makes the rows from the item template, in the list's layout.
    world.createObject("List", &panel, [&](plat::SceneObject& viewport) {
        viewport.addComponent<plat::UiElement>().size = viewportSize;
        auto& rows = viewport.createChild("Content").addComponent<plat::UiElement>();
        // The content reaches far beyond the viewport; only the items themselves take touches.
        rows.raycastTarget = false;
        list = &viewport.addComponent<BoxSelectLevel>(
            {.levelContainerData = content.levels, .currentChooseLevel = content.currentChooseLevel});
        list->content = rows;
        list->rowHeight = kItemSize.y;
        list->spacing = kRowSpacing;
        list->padding = kRowPadding;
        list->itemTemplate = itemTemplate(world, content);
        list->rowName = [](const LevelData* entry) { return entry->LevelLabel(); };
        list->onItemChosen.push_back([](ItemChooseLevel& item) { item.ChooseThisItem(); });
        setSortingOrder(*list->itemTemplate, sortingOrder);
    });

    // Rows are not clipped: the frame's edges, drawn over the list, hide and block the parts of
    // partly visible rows outside the viewport.
    addTitle(addEdge(panel, "Top Edge", 0.0f, edgeHeight), edgeHeight);
    addEdge(panel, "Bottom Edge", 1.0f, edgeHeight);
    addBannerStrip(panel, plat::kDesignResolution.y - room.max().y);
    setSortingOrder(panel, sortingOrder);
    return *list;
}

} // namespace Kyrron
