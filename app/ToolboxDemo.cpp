#include "app/ToolboxDemo.h"

#include "framework/timer/TimeControlBehavior.h"
#include "framework/timer/TimeKeeper.h"
#include "framework/tween/TweenAsset.h"
#include "framework/tween/TweenBehavior.h"
#include "framework/ui/BaseBox.h"
#include "framework/ui/UIGrid.h"
#include "framework/ui/ZelvoGroupTabNGUI.h"
#include "platform/render/Camera.h"
#include "platform/shapes/Disc.h"
#include "platform/ui/UiImage.h"
#include "platform/ui/UiText.h"

#include <fmt/format.h>

#include <glm/gtc/constants.hpp>

#include <cmath>

namespace app {

namespace {

using ZelvoEngine::Timer::TimeController;
using ZelvoEngine::Timer::TimeKeeper;

const plat::Color kText{0.92f, 0.92f, 0.96f, 1.0f};
const plat::Color kDim{0.62f, 0.64f, 0.72f, 1.0f};
const plat::Color kTabIdle{0.22f, 0.24f, 0.32f, 1.0f};
const plat::Color kTabChosen{0.24f, 0.50f, 1.0f, 1.0f};
const plat::Color kTrack{0.22f, 0.24f, 0.32f, 1.0f};
const plat::Color kNormalDot{0.35f, 0.85f, 0.55f, 1.0f};
const plat::Color kSlowDot{1.0f, 0.62f, 0.25f, 1.0f};

struct Swatch {
    std::string name;
    plat::Color color;
};
using Swatches = std::vector<std::shared_ptr<Swatch>>;

// A tile painted in its swatch's colour, with the swatch's name on it.
struct SwatchItem : plat::Clonable<SwatchItem, ZelvoEngine::UI::BaseItem<Swatch>> {
    void setData(std::shared_ptr<Swatch> swatch) override {
        BaseItem::setData(swatch);
        object().getComponent<plat::UiImage>()->color = swatch->color;
        object().child(0).getComponent<plat::UiText>()->text = swatch->name;
    }
};

struct SwatchBox : plat::Clonable<SwatchBox, ZelvoEngine::UI::BaseBox<SwatchItem, Swatch>> {};

// A dot going round a ring at a quarter turn per second of its time line, and a count of the
// whole seconds that line has seen, each one waited for with WaitForSeconds.
struct GroupClock : plat::Clonable<GroupClock, ZelvoEngine::Timer::TimeControlBehavior> {
    plat::Ref<plat::UiImage> dot;
    plat::Ref<plat::UiText> readout;
    float radius = 90.0f;
    float seconds = 0.0f;
    int ticks = 0;

    void visitRefs(plat::RefVisitor& visit) override {
        TimeControlBehavior::visitRefs(visit);
        visit(dot);
        visit(readout);
    }

protected:
    void onActivated() override { startRoutine(tick()); }
    void onStep() override {
        if (!dot || !readout) {
            return;
        }
        seconds += time().deltaTime();
        const float angle = seconds * glm::half_pi<float>() - glm::half_pi<float>();
        dot->position = {radius * std::cos(angle), radius * std::sin(angle)};
        readout->text = fmt::format("{:.2f} s, ticks: {}", seconds, ticks);
    }

private:
    plat::Routine tick() {
        for (;;) {
            co_await time().WaitForSeconds(1.0f);
            ++ticks;
        }
    }
};

plat::UiText& addText(plat::SceneObject& parent, const std::string& name, const std::string& text,
                      glm::vec2 at, float fontSize, plat::Color color = kText) {
    auto& label = parent.createChild(name).addComponent<plat::UiText>();
    label.text = text;
    label.position = at;
    label.size = {680.0f, fontSize * 1.4f};
    label.fontSize = fontSize;
    label.color = color;
    label.raycastTarget = false;
    return label;
}

plat::UiImage& addRect(plat::SceneObject& parent, const std::string& name, glm::vec2 at, glm::vec2 size,
                       plat::Color color) {
    auto& rect = parent.createChild(name).addComponent<plat::UiImage>();
    rect.position = at;
    rect.size = size;
    rect.color = color;
    return rect;
}

Swatches swatches(const std::vector<std::pair<const char*, plat::Color>>& colours) {
    Swatches list;
    for (const auto& [name, color] : colours) {
        list.push_back(std::make_shared<Swatch>(Swatch{name, color}));
    }
    return list;
}

// The lists the tabs show: "All" holds the very objects of the other two, so choosing it after
// them rebinds their items instead of making new ones.
std::vector<Swatches> tabLists() {
    const Swatches warm = swatches({{"red", {0.90f, 0.22f, 0.20f, 1}},
                                    {"coral", {1.0f, 0.45f, 0.38f, 1}},
                                    {"orange", {1.0f, 0.55f, 0.10f, 1}},
                                    {"amber", {1.0f, 0.75f, 0.10f, 1}},
                                    {"yellow", {0.98f, 0.88f, 0.25f, 1}},
                                    {"peach", {1.0f, 0.76f, 0.60f, 1}},
                                    {"crimson", {0.70f, 0.08f, 0.24f, 1}}});
    const Swatches cool = swatches({{"teal", {0.10f, 0.60f, 0.60f, 1}},
                                    {"sky", {0.45f, 0.75f, 1.0f, 1}},
                                    {"blue", {0.20f, 0.40f, 0.95f, 1}},
                                    {"indigo", {0.33f, 0.25f, 0.75f, 1}},
                                    {"mint", {0.45f, 0.90f, 0.70f, 1}}});
    Swatches all = warm;
    all.insert(all.end(), cool.begin(), cool.end());
    return {warm, cool, all};
}

// The item every swatch tile is cloned from: asleep, outside the grid.
SwatchItem& addSwatchTemplate(plat::SceneObject& root) {
    plat::SceneObject& tile = root.createChild("SwatchTemplate");
    tile.setActive(false);
    auto& image = tile.addComponent<plat::UiImage>();
    image.size = {150.0f, 66.0f};
    image.raycastTarget = false;
    auto& label = addText(tile, "Name", "", {0.0f, 0.0f}, 24.0f, plat::Color::black());
    label.size = {150.0f, 66.0f};
    return tile.addComponent<SwatchItem>();
}

void addTab(plat::SceneObject& tabs, ZelvoGroupTabNGUI& bar, const std::string& name, float x) {
    plat::SceneObject& button = tabs.createChild(name);
    auto& skin = button.addComponent<plat::UiImage>();
    skin.position = {x, -470.0f};
    skin.size = {200.0f, 64.0f};
    skin.color = kTabIdle;
    button.addComponent<plat::UiButton>();
    addText(button, "Label", name, {0.0f, 0.0f}, 30.0f).size = skin.size;
    auto& tab = button.addComponent<ZelvoTabNGUI>();
    tab.colorNormal = kTabIdle;
    tab.colorPressed = kTabChosen;
    tab.RegisterClickTab();
    bar.groupTab.emplace_back(tab);
}

// Three tabs over a box of swatch tiles: choosing one hands the box its list, and the box's grid
// lays the tiles out (a partial last row centred). Each tab's page is a line saying what it shows.
// The cells hold nothing but swatch items, so every child has an Index to sort by.
void buildSwatchBox(plat::SceneObject& root) {
    addText(root, "BoxTitle", "Item box in a grid, filled by tabs", {0.0f, -550.0f}, 30.0f, kDim);
    plat::SceneObject& cells = root.createChild("Cells");
    auto& area = cells.addComponent<plat::UiElement>();
    area.position = {0.0f, -370.0f};
    area.raycastTarget = false;
    auto& grid = cells.addComponent<ZelvoEngine::UI::UIGrid>();
    grid.col = 4;
    grid.cellSize = {165.0f, 80.0f};
    grid.pivot = {0.5f, 1.0f};
    // The box hides the items it does not use, and keeps its pool in the order it made the items:
    // the grid leaves hidden ones out and lays the others out in the order of their data.
    grid.hideInactive = true;
    grid.sorting = ZelvoEngine::UI::Sorting::Custom;
    grid.onCustomSort = [](plat::Transform* a, plat::Transform* b) {
        return a->owner().getComponent<SwatchItem>()->Index() -
               b->owner().getComponent<SwatchItem>()->Index();
    };

    auto& box = root.createChild("Swatches").addComponent<SwatchBox>();
    box.attachMent = cells;
    box.itemTemplate = addSwatchTemplate(root);

    plat::SceneObject& tabs = root.createChild("Tabs");
    auto& bar = tabs.addComponent<ZelvoGroupTabNGUI>();
    bar.AtleastOneTabChoosed = true;
    const std::pair<const char*, const char*> pages[] = {{"Warm", "7 warm colours: a last row of 3, centred"},
                                                         {"Cool", "5 cool colours: a last row of 1"},
                                                         {"All", "all 12, on the items the other tabs made"}};
    for (int k = 0; k < 3; ++k) {
        addTab(tabs, bar, pages[k].first, -220.0f + 220.0f * static_cast<float>(k));
        bar.groupLayer.emplace_back(
            addText(root, std::string(pages[k].first) + "Page", pages[k].second, {0.0f, -150.0f}, 26.0f, kDim)
                .object());
    }
    bar.onChooseIndex.addListener([box = plat::Ref<SwatchBox>(box), lists = tabLists()](int index) {
        if (SwatchBox* alive = box.get();
            alive != nullptr && index >= 0 && index < static_cast<int>(lists.size())) {
            alive->DataSource(lists[static_cast<std::size_t>(index)]);
        }
    });
}

// A ring in the world under a UI clock centred at `at` (design pixels from the screen centre).
void addRing(plat::World& world, glm::vec2 at, float radius) {
    auto& ring = world.createObject("Ring").addComponent<plat::Disc>();
    ring.object().transform().setPosition({at.x / 128.0f, -at.y / 128.0f, 0.0f});
    ring.radius = radius / 128.0f;
    ring.thickness = 0.04f;
    ring.color = kTrack;
}

void addClock(plat::World& world, plat::SceneObject& root, const std::string& name, int group, float x,
              plat::Color color, const std::string& caption) {
    const glm::vec2 centre{x, 150.0f};
    plat::SceneObject& face = root.createChild(name);
    auto& anchor = face.addComponent<plat::UiElement>();
    anchor.position = centre;
    anchor.raycastTarget = false;
    face.addComponent<ZelvoEngine::Timer::TimeControllerElement>()._groupName = group;
    auto& clock = face.addComponent<GroupClock>();
    clock.dot = addRect(face, "Dot", {0.0f, 0.0f}, {30.0f, 30.0f}, color);
    clock.readout = addText(root, name + "Readout", "", {x, 275.0f}, 26.0f);
    clock.readout->size.x = 340.0f;
    addText(root, name + "Caption", caption, {x, 5.0f}, 24.0f, kDim).size.x = 340.0f;
    addRing(world, centre, clock.radius);
}

// Two groups: Slow (scale 0.5) under Normal (scale 1); a clock runs in each.
void buildTimeGroups(plat::World& world, plat::SceneObject& root) {
    addText(root, "GroupsTitle", "Time groups", {0.0f, -60.0f}, 30.0f, kDim);
    auto& keeper = root.createChild("TimeKeeper").addComponent<TimeKeeper>();
    for (const auto& [name, parent, scale] : {std::tuple{"Normal", 0, 1.0f}, std::tuple{"Slow", 1, 0.5f}}) {
        auto& group = root.createChild(name).addComponent<TimeController>();
        group.nameGroup = name;
        group._parent = parent;
        group.timScale = scale;
        keeper.timerGroup.emplace_back(group);
    }
    addClock(world, root, "NormalClock", 1, -180.0f, kNormalDot, "Normal, scale 1");
    addClock(world, root, "SlowClock", 2, 180.0f, kSlowDot, "Slow, 0.5 under Normal");
}

// The stored animation, applied to a ball in the world; its arrivals are counted on screen.
void buildStoredTween(plat::World& world, plat::SceneObject& root,
                      ZelvoEngine::Tween::AnimationInfo& animation) {
    addText(root, "TweenTitle", "Stored tween from JSON, ping-pong", {0.0f, 370.0f}, 30.0f, kDim);
    plat::SceneObject& stage = world.createObject("TweenStage");
    stage.transform().setPosition({0.0f, -3.7f, 0.0f});
    auto& ball = stage.createChild("Ball").addComponent<plat::Disc>();
    ball.radius = 0.32f;
    ball.color = kTabChosen;
    for (float end : {-1.0f, 1.0f}) {
        addRect(root, "End", {end * (2.1f * 128.0f + 50.0f), 473.6f}, {6.0f, 70.0f}, kTrack);
    }
    auto& arrivals = addText(root, "Arrivals", "", {0.0f, 570.0f}, 26.0f);
    auto counts = std::make_shared<std::pair<int, int>>();
    const auto show = [text = plat::Ref<plat::UiText>(arrivals), counts] {
        if (plat::UiText* alive = text.get()) {
            alive->text =
                fmt::format("arrivals: at the end {}, back at the start {}", counts->first, counts->second);
        }
    };
    show();
    animation._onForwardArrived.addListener([counts, show] {
        ++counts->first;
        show();
    });
    animation._onBackArrived.addListener([counts, show] {
        ++counts->second;
        show();
    });
    ZelvoEngine::Tween::TweenBehavior::Instance()->pushAnimation(animation, stage,
                                                                 ZelvoEngine::Tween::Direction::Forward);
}

void build(plat::World& world, ZelvoEngine::Tween::AnimationInfo& animation) {
    world.createObject("Camera").addComponent<plat::Camera>().main = true;
    // Wired before it wakes, as screens are: every component's creation work sees its references set.
    world.createObject("Toolbox", nullptr, [&](plat::SceneObject& root) {
        addText(root, "Title", "Framework toolbox", {0.0f, -600.0f}, 40.0f);
        buildSwatchBox(root);
        buildTimeGroups(world, root);
        buildStoredTween(world, root, animation);
    });
}

} // namespace

void ToolboxDemo::registerScene(plat::World& world, plat::AssetStore& assets) {
    auto& ball = assets.load<ZelvoEngine::Tween::TweenAsset>("demo/toolbox-ball");
    world.registerScene(kScene, [&ball](plat::World& w, plat::Scene&) { build(w, ball._animation); });
}

} // namespace app
