#include "tools/levels/LevelEditor.h"

#include "framework/ui/UIElement.h"
#include "game/GUIManager.h"
#include "game/GameScenes.h"
#include "game/GameScreenBuilder.h"
#include "game/LevelDefinitionWriter.h"
#include "game/LevelManager.h"
#include "game/ReachedPointsLook.h"
#include "tools/levels/CatalogueLevels.h"
#include "tools/levels/GameScreenLayout.h"
#include "tools/levels/LevelSolver.h"

#include "platform/engine/ContentError.h"
#include "platform/engine/Counted.h"
#include "platform/engine/DebugLog.h"
#include "platform/engine/FieldReader.h"
#include "platform/engine/World.h"
#include "platform/input/KeyInput.h"
#include "platform/input/TouchInput.h"
#include "platform/render/Camera.h"
#include "platform/render/DesignResolution.h"
#include "platform/shapes/Disc.h"
#include "platform/shapes/Polyline.h"
#include "platform/ui/SafeArea.h"
#include "platform/ui/UiImage.h"
#include "platform/ui/UiText.h"
#include "utilities/FloatChars.h"

#include <fmt/format.h>
#include <glm/geometric.hpp>

#include <algorithm>
#include <cmath>
#include <fstream>

namespace Kyrron {

namespace {

// Above the level's own markers, below its stroke and the screen.
constexpr int kRingOrder = 15;
constexpr int kGhostOrder = 8;
constexpr int kTextOrder = 110;
constexpr float kRingWidth = 0.025f;
const plat::Color kRing{1.0f, 1.0f, 1.0f, 0.55f};
const plat::Color kSelectedRing{1.0f, 0.79f, 0.24f, 1.0f};
const plat::Color kErrorRing{0.95f, 0.25f, 0.25f, 1.0f};
const plat::Color kGhost{1.0f, 1.0f, 1.0f, 0.3f};
const plat::Color kFindingsPanel{0.0f, 0.0f, 0.0f, 0.55f};
// Read at the default window's size, which shows the design screen at 0.625: 15 pixels high.
constexpr float kFontSize = 24.0f;
constexpr float kLineHeight = 30.0f;
constexpr float kMargin = 10.0f;
// Lines break between words at this many characters: the font's usual characters, a little over
// 0.6 of its size at the widest, then fill the screen's width at most.
constexpr std::size_t kLineChars = 46;
constexpr float kHeaderTop = 140.0f;
// The findings bar holds at least the summary and two lines of findings.
constexpr int kMinFindingsRows = 3;
const char* const kHelp =
    "click add - drag move - Delete remove - [ ] radius - P play - G ghost - Ctrl+S save";

struct Keys {
    plat::KeyChord play, ghost, wider, narrower, remove, save;
};

// The chords are parsed once, on the first call, and shared from then on.
const Keys& keys() {
    static const Keys chords{*plat::KeyChord::parse("P"),      *plat::KeyChord::parse("G"),
                             *plat::KeyChord::parse("]"),      *plat::KeyChord::parse("["),
                             *plat::KeyChord::parse("Delete"), *plat::KeyChord::parse("Ctrl+S")};
    return chords;
}

struct Line {
    std::string text;
    plat::Color colour;
};

// Lines of at most kLineChars characters, each made of `pieces` joined by `joint` as far as they
// go (a piece longer than a line has a line of its own).
std::vector<std::string> fill(const std::vector<std::string>& pieces, const std::string& joint) {
    std::vector<std::string> lines;
    std::string line;
    for (const std::string& piece : pieces) {
        if (!line.empty() && line.size() + joint.size() + piece.size() > kLineChars) {
            lines.push_back(line);
            line.clear();
        }
        line += (line.empty() ? "" : joint) + piece;
    }
    // One line at least, if an empty one.
    if (!line.empty() || lines.empty()) {
        lines.push_back(line);
    }
    return lines;
}

std::vector<std::string> split(const std::string& text, const std::string& joint) {
    std::vector<std::string> pieces;
    std::size_t from = 0;
    for (std::size_t at = text.find(joint); at != std::string::npos; at = text.find(joint, from)) {
        pieces.push_back(text.substr(from, at - from));
        from = at + joint.size();
    }
    pieces.push_back(text.substr(from));
    return pieces;
}

// `text` in lines of at most kLineChars characters: broken between its " - " parts where they
// fit, else between words.
void addWrapped(std::vector<Line>& lines, const std::string& text, plat::Color colour) {
    const std::string joint = " - ";
    std::string line;
    for (const std::string& part : split(text, joint)) {
        if (!line.empty() && line.size() + joint.size() + part.size() <= kLineChars) {
            line += joint + part;
            continue;
        }
        if (!line.empty()) {
            lines.push_back({line, colour});
        }
        std::vector<std::string> wrapped = fill(split(part, " "), " ");
        line = wrapped.back();
        wrapped.pop_back();
        for (const std::string& words : wrapped) {
            lines.push_back({words, colour});
        }
    }
    if (!line.empty()) {
        lines.push_back({line, colour});
    }
}

// The lines from `top` down, kLineHeight apart.
void addLines(plat::SceneObject& parent, const std::vector<Line>& lines, float top) {
    float y = top + kLineHeight * 0.5f;
    for (const Line& words : lines) {
        auto& line = parent.createChild("Editor line").addComponent<plat::UiText>();
        line.text = words.text;
        line.anchor = {0.0f, 0.0f};
        line.position = {plat::kDesignResolution.x * 0.5f, y};
        line.size = {plat::kDesignResolution.x - 2.0f * kMargin, kLineHeight};
        line.fontSize = kFontSize;
        line.align = plat::TextAlign::Left;
        line.color = words.colour;
        line.sortingOrder = kTextOrder + 1;
        // The editor's words never stop a click on the level under them.
        line.raycastTarget = false;
        y += kLineHeight;
    }
}

// `rows` lines at most: the last one that fits says how many more there are.
void keepRows(std::vector<Line>& lines, std::size_t rows) {
    if (lines.size() <= rows || rows == 0) {
        return;
    }
    const std::size_t more = lines.size() - rows + 1;
    lines.resize(rows - 1);
    lines.push_back({"... and " + plat::counted(more, "more line"), kRing});
}

} // namespace

// The lambda keeps its own copy of setup, but that copy still refers to the caller's GameContent,
// which must outlive the scene.
void LevelEditor::registerScene(plat::World& world, Wiring setup) {
    world.registerScene(kScene, [setup](plat::World& w, plat::Scene&) {
        GameScenes::addCamera(w);
        GameScreenBuilder::build(w, setup.content);
        // The screen's title follows the chosen level.
        setup.content.currentChooseLevel.setValue(setup.number);
        // Added after the screen is built, because the linter measures the screen's layout from
        // this world.
        w.createObject("LevelEditor").addComponent<LevelEditor>(setup);
    });
}

void LevelEditor::onCreated() {
    openDocument();
    overlay_ = world().createObject("Editor overlay");
    auto& ghost = world().createObject("Editor ghost").addComponent<plat::Polyline>();
    ghost.worldSpace = true;
    ghost.thickness = 0.12f;
    ghost.color = kGhost;
    ghost.sortingOrder = kGhostOrder;
    ghostLine_ = ghost;
    rebuild();
}

void LevelEditor::openDocument() {
    const std::filesystem::path contentDir = setup.content.store.contentDir();
    catalogue_ = contentDir / "levels" / "catalogue.json";
    const std::vector<std::filesystem::path> files = CatalogueLevels::templateFiles(catalogue_);
    const auto count = static_cast<int>(files.size());
    if (setup.number <= count) {
        file_ = files[static_cast<std::size_t>(setup.number - 1)];
        // A level out of its ranges opens, to be mended here; the builder names its fault.
        level_ = LevelDefinition::load(file_, LevelDefinition::Check::Later);
        return;
    }
    // A new level takes the last one's look, with one point to start from.
    isNew_ = true;
    file_ = contentDir / "levels" / fmt::format("level_{:02}.json", setup.number);
    level_ = LevelDefinition::load(files.back());
    level_.name = fmt::format("Level {}", setup.number);
    level_.points = {{0.0f, 1.2f}};
    // The last one's picture is not the new level's: make_levels.py draws that from its table.
    level_.outline.reset();
}

int LevelEditor::pointNear(glm::vec2 at) const {
    int nearest = -1;
    float best = level_.touchRadius;
    for (int i = 0; i < static_cast<int>(level_.points.size()); ++i) {
        const float apart = glm::distance(level_.points[static_cast<std::size_t>(i)], at);
        if (apart < best) {
            best = apart;
            nearest = i;
        }
    }
    return nearest;
}

void LevelEditor::onStep() {
    handleKeys();
    if (!playing_) {
        handlePointer();
    }
}

void LevelEditor::handleKeys() {
    const plat::KeyInput& input = world().require<plat::KeyInput>();
    if (input.pressed(keys().play)) {
        togglePlay();
    }
    if (playing_) {
        return;
    }
    if (input.pressed(keys().ghost)) {
        ghost_ = !ghost_;
        showOverlay();
    }
    const float step = (input.pressed(keys().wider) ? kRadiusStep : 0.0f) -
                       (input.pressed(keys().narrower) ? kRadiusStep : 0.0f) +
                       world().require<plat::TouchInput>().wheel() * kRadiusStep;
    if (step != 0.0f) {
        const double wanted =
            std::max(static_cast<double>(level_.touchRadius) + step, static_cast<double>(kSmallestRadius));
        level_.touchRadius = static_cast<float>(std::round(wanted * 1000.0) / 1000.0);
        rebuild();
    }
    if (input.pressed(keys().remove) && selected_ >= 0) {
        level_.points.erase(level_.points.begin() + selected_);
        selected_ = -1;
        rebuild();
    }
    if (input.pressed(keys().save)) {
        save();
    }
}

void LevelEditor::handlePointer() {
    const auto& input = world().require<plat::TouchInput>();
    const plat::Camera* camera = plat::Camera::mainCamera(world());
    if (camera == nullptr) {
        return;
    }
    for (const glm::vec2 click : input.rightClicks()) {
        const glm::vec3 on = camera->screenToWorld({click.x, click.y, 0.0f});
        if (const int near = pointNear({on.x, on.y}); near >= 0) {
            level_.points.erase(level_.points.begin() + near);
            selected_ = -1;
            rebuild();
        }
    }
    if (input.touchCount() == 0) {
        return;
    }
    const plat::Touch& touch = input.touch(0);
    const glm::vec3 world = camera->screenToWorld({touch.position.x, touch.position.y, 0.0f});
    // Hundredths of a unit are fine enough to place a point, and read well in the template.
    const auto hundredths = [](float v) {
        return static_cast<float>(std::round(static_cast<double>(v) * 100.0) / 100.0);
    };
    const glm::vec2 at{hundredths(world.x), hundredths(world.y)};
    if (touch.phase == plat::TouchPhase::Began && !LevelManager::IsPointerOverUIObject(Component::world())) {
        selected_ = pointNear(at);
        if (selected_ < 0) {
            level_.points.push_back(at);
            selected_ = static_cast<int>(level_.points.size()) - 1;
        }
        dragging_ = true;
        rebuild(false);
    } else if (dragging_ && touch.phase != plat::TouchPhase::Stationary) {
        // The lift puts the point down where the finger left it, and the linter looks again.
        level_.points[static_cast<std::size_t>(selected_)] = at;
        dragging_ = touch.phase == plat::TouchPhase::Moved || touch.phase == plat::TouchPhase::Began;
        rebuild(!dragging_);
    }
}

void LevelEditor::rebuild(bool lint) {
    std::shared_ptr<LevelTemplate> built;
    try {
        built = std::make_shared<LevelTemplate>(
            LevelTemplateLoader({setup.content.store, setup.textures}).build(level_, file_));
    } catch (const plat::ContentError& e) {
        status_ = e.what();
        showOverlay();
        return;
    }
    if (plat::SceneObject* old = shown_.get()) {
        world().destroy(*old);
    }
    retiredTemplate_ = std::move(shownTemplate_);
    shownTemplate_ = std::move(built);
    plat::SceneObject& instance = world().instantiate(*shownTemplate_->root);
    shown_ = instance;
    auto& level = *instance.getComponent<LevelManager>();
    // While editing, the level takes no strokes: the pointer edits it.
    level.IsEndGame = !playing_;
    instance.getComponent<ReachedPointsLook>()->popIn = false;
    if (lint) {
        findings_ = LevelLinter(GameScreenLayout::read(world())).lintLevel(level_, file_.string());
    }
    showOverlay();
}

void LevelEditor::showOverlay() {
    plat::SceneObject& overlay = *overlay_.get();
    // Destroyed marks leave at the end of the frame; until then they are passed over.
    if (plat::SceneObject* marks = marks_.get()) {
        world().destroy(*marks);
    }
    plat::SceneObject& now = overlay.createChild("Editor marks");
    marks_ = now;
    now.setActive(!playing_);
    for (int i = 0; i < static_cast<int>(level_.points.size()); ++i) {
        const bool wrong = std::any_of(findings_.begin(), findings_.end(),
                                       [&](const LintFinding& f) { return f.error() && f.point == i + 1; });
        auto& ring = now.createChild("Ring").addComponent<plat::Disc>();
        ring.object().transform().setPosition2D(level_.points[static_cast<std::size_t>(i)]);
        ring.radius = level_.touchRadius;
        ring.thickness = kRingWidth;
        ring.color = wrong ? kErrorRing : i == selected_ ? kSelectedRing : kRing;
        ring.sortingOrder = kRingOrder;
    }
    showFindings(now);
    showHeader();
    std::vector<glm::vec2> ghost;
    if (ghost_ && !playing_) {
        ghost = LevelSolver::solve(level_).path;
    }
    ghostLine_->setPoints(ghost);
    ghostLine_->object().setActive(!ghost.empty());
}

// Under the screen's top controls, shown while play-testing too.
void LevelEditor::showHeader() {
    if (plat::SceneObject* old = header_.get()) {
        world().destroy(*old);
    }
    plat::SceneObject& header = overlay_->createChild("Editor header");
    header_ = header;
    std::vector<Line> lines;
    addWrapped(lines,
               fmt::format("{} level {}{} - {}", playing_ ? "PLAY-TESTING" : "EDITING", setup.number,
                           isNew_ ? " (new)" : "", file_.filename().string()),
               plat::Color::white());
    addWrapped(lines,
               fmt::format("radius {:.2f} - {}", level_.touchRadius,
                           plat::counted(static_cast<long long>(level_.points.size()), "point")),
               plat::Color::white());
    addWrapped(lines, kHelp, kRing);
    addLines(header, lines, kHeaderTop);
}

// The findings sit in the banner's strip along the screen's bottom edge, where no target point
// may lie (the linter keeps them clear of it), so they cover nothing of the level being edited.
// Errors come first; what does not fit is counted.
void LevelEditor::showFindings(plat::SceneObject& marks) const {
    const float minHeight = static_cast<float>(kMinFindingsRows) * kLineHeight + 2.0f * kMargin;
    const float top =
        std::min(world().require<plat::SafeArea>().rect().max().y, plat::kDesignResolution.y - minHeight);
    const float height = plat::kDesignResolution.y - top;
    auto& panel = marks.createChild("Findings panel").addComponent<plat::UiImage>();
    panel.anchor = {0.0f, 0.0f};
    panel.position = {plat::kDesignResolution.x * 0.5f, top + height * 0.5f};
    panel.size = {plat::kDesignResolution.x, height};
    panel.color = kFindingsPanel;
    panel.sortingOrder = kTextOrder;
    panel.raycastTarget = false;

    const auto errors =
        std::count_if(findings_.begin(), findings_.end(), [](const LintFinding& f) { return f.error(); });
    std::vector<Line> lines;
    addWrapped(lines,
               fmt::format("{}, {}{}", plat::counted(errors, "error"),
                           plat::counted(static_cast<long long>(findings_.size()) - errors, "warning"),
                           status_.empty() ? "" : " - " + status_),
               plat::Color::white());
    for (const bool error : {true, false}) {
        for (const LintFinding& finding : findings_) {
            if (finding.error() == error) {
                addWrapped(lines, finding.text().substr(finding.file.size() + 2),
                           error ? kErrorRing : kSelectedRing);
            }
        }
    }
    keepRows(lines, static_cast<std::size_t>((height - 2.0f * kMargin) / kLineHeight));
    addLines(marks, lines, top + kMargin);
}

void LevelEditor::togglePlay() {
    // Flipped before rebuild(), which reads it to decide whether the new instance takes strokes.
    // When the rebuild succeeds, either direction starts from a fresh instance, so strokes do not
    // carry over.
    playing_ = !playing_;
    dragging_ = false;
    if (!playing_) {
        // Back from a passed play-test: the end-of-level panel gives the level back.
        if (GUIManager* screen = world().findFirst<GUIManager>(); screen != nullptr && screen->btnNext) {
            screen->btnNext->close();
        }
    }
    rebuild();
}

bool LevelEditor::save() {
    const auto errors =
        std::count_if(findings_.begin(), findings_.end(), [](const LintFinding& f) { return f.error(); });
    if (errors > 0) {
        status_ = "not saved: " + plat::counted(errors, "error") + " to mend first";
        showOverlay();
        return false;
    }
    std::ofstream out(file_);
    out << LevelDefinitionWriter::text(level_);
    out.close();
    if (!out) {
        status_ = "not saved: cannot write " + file_.string();
        showOverlay();
        return false;
    }
    if (isNew_) {
        addToCatalogue();
        isNew_ = false;
    }
    status_ = "saved " + file_.filename().string();
    plat::logLine("LevelEditor saved " + file_.string());
    showOverlay();
    return true;
}

// A new level 7 has the stem "level_07", which gives the template "level_07" and the icon
// "icons/level_07.png". The picture itself is not made here.
void LevelEditor::addToCatalogue() const {
    nlohmann::json catalogue = plat::FieldReader::parseFile(catalogue_.string());
    const std::string name = file_.stem().string();
    catalogue["levels"].push_back(
        {{"level", setup.number}, {"icon", "icons/" + name + ".png"}, {"template", name}});
    std::ofstream(catalogue_) << catalogue.dump(2) << "\n";
}

// The words the editor shows in `part`, with their size and where they lie (design pixels).
nlohmann::json LevelEditor::linesOf(const plat::Ref<plat::SceneObject>& part, const char* name) {
    nlohmann::json lines = nlohmann::json::array();
    if (const plat::SceneObject* shown = part.get(); shown != nullptr && shown->activeInHierarchy()) {
        for (const plat::UiText* line : shown->getComponentsInChildren<plat::UiText>()) {
            const plat::UiRect rect = line->screenRect();
            lines.push_back({{"part", name},
                             {"text", line->text},
                             {"fontSize", line->fontSize},
                             {"top", rect.min.y},
                             {"bottom", rect.max().y}});
        }
    }
    return lines;
}

nlohmann::json LevelEditor::state() const {
    nlohmann::json lines = linesOf(header_, "header");
    const nlohmann::json findingLines = linesOf(marks_, "findings");
    lines.insert(lines.end(), findingLines.begin(), findingLines.end());
    nlohmann::json findings = nlohmann::json::array();
    for (const LintFinding& finding : findings_) {
        findings.push_back({{"error", finding.error()},
                            {"rule", finding.rule},
                            {"point", finding.point},
                            {"text", finding.text()}});
    }
    nlohmann::json points = nlohmann::json::array();
    for (const glm::vec2 point : level_.points) {
        points.push_back({FloatChars::widened(point.x), FloatChars::widened(point.y)});
    }
    return {{"level", setup.number}, {"file", file_.string()},
            {"points", points},      {"touchRadius", level_.touchRadius},
            {"selected", selected_}, {"playing", playing_},
            {"ghost", ghost_},       {"findings", findings},
            {"lines", lines},        {"status", status_},
            {"new", isNew_}};
}

} // namespace Kyrron
