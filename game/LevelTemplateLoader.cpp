#include "game/LevelTemplateLoader.h"

#include "game/CharacterMood.h"
#include "game/FirstStrokeGuide.h"
#include "game/GuideHandMotion.h"
#include "game/LevelManager.h"
#include "game/MissFeedback.h"
#include "game/PassedStroke.h"
#include "game/PictureReveal.h"
#include "game/ReachedPointsLook.h"
#include "game/StrokeFade.h"
#include "platform/render/ColorField.h"
#include "platform/render/SpriteRenderer.h"
#include "platform/render/TextRenderer.h"
#include "platform/render/TextureCache.h"
#include "platform/shapes/Disc.h"
#include "platform/shapes/Polyline.h"
#include "platform/skeleton/SkeletonAnimation.h"
#include "platform/skeleton/SkeletonRig.h"
#include "platform/vars/GameSignal.h"
#include "platform/vars/ObservableInt.h"

#include <fmt/format.h>

#include <cmath>

namespace Kyrron {

namespace {

// Sorting orders of a level's layers: markers under the stroke, dots and hand above it.
constexpr int kMarkerOrder = 0;
constexpr int kLineOrder = -10;
constexpr int kDotOrder = 20;
constexpr int kHandOrder = 30;
constexpr int kCharacterOrder = 5;
// The revealed picture covers the points and the stroke; the hint's dots and hand stay above it.
constexpr int kPictureOrder = 15;

// The hand's trail: the stroke's colour, for as long as the eye follows it.
constexpr float kTrailSeconds = 0.7f;
// A level of one point is shown as a short swipe through it, so that the hand is seen drawing.
constexpr float kSwipeHalf = 0.7f;
// The first levels' caption: above every level's points and below the screen's top controls, at a
// size that reads on a phone; the design screen is 5.625 units wide.
constexpr glm::vec2 kCaptionAt{0.0f, 3.2f};
constexpr float kCaptionHeight = 0.3f;
constexpr plat::Color kCaptionColor{1.0f, 1.0f, 1.0f, 0.92f};

// A reached point's marker, unless the level says otherwise.
constexpr float kReachedGrowth = 1.6f;
constexpr plat::Color kReachedColor{1.0f, 0.79f, 0.24f, 1.0f};

// What the character plays until the level is passed.
constexpr const char* kIdleAnimation = "idle";

glm::vec2 readPair(const plat::FieldReader& entry) {
    const nlohmann::json& node = entry.node();
    if (!node.is_array() || node.size() != 2 || !node[0].is_number() || !node[1].is_number()) {
        entry.fail("", "expected a point written [x, y]");
    }
    const std::vector<plat::FieldReader> xy = entry.items();
    return {xy[0].value<float>(), xy[1].value<float>()};
}

// A target point must lie where a finger can reach it: on the design screen as the game's camera
// shows it (5.625 x 10 world units, centred on the origin).
glm::vec2 readFieldPoint(const plat::FieldReader& entry) {
    const glm::vec2 point = readPair(entry);
    if (std::abs(point.x) > LevelTemplateLoader::kFieldHalfWidth ||
        std::abs(point.y) > LevelTemplateLoader::kFieldHalfHeight) {
        entry.fail("",
                   fmt::format("the point [{}, {}] lies outside the play field (x within ±{}, y within ±{})",
                               point.x, point.y, LevelTemplateLoader::kFieldHalfWidth,
                               LevelTemplateLoader::kFieldHalfHeight));
    }
    return point;
}

int readBounded(const plat::FieldReader& fields, const std::string& field, int fallback, int most) {
    const int value = fields.get<int>(field, fallback);
    if (value < 1 || value > most) {
        fields.fail(field, fmt::format("is {}; it must be from 1 to {}", value, most));
    }
    return value;
}

float readPositive(const plat::FieldReader& fields, const std::string& field, float fallback) {
    const float value = fields.get<float>(field, fallback);
    if (!(value > 0.0f)) {
        fields.fail(field, "must be greater than 0");
    }
    return value;
}

LevelManager& controller(LevelTemplate& level) {
    return *level.root->getComponent<LevelManager>();
}

glm::vec2 firstPoint(LevelTemplate& level) {
    return controller(level).points.front()->transform().position2D();
}

// Where a guiding fingertip goes: through the points in their order.
std::vector<glm::vec2> strokeThrough(LevelTemplate& level) {
    std::vector<glm::vec2> stroke;
    for (const auto& point : controller(level).points) {
        stroke.push_back(point->transform().position2D());
    }
    if (stroke.size() == 1) {
        const glm::vec2 only = stroke.front();
        stroke = {only - glm::vec2(kSwipeHalf, 0.0f), only + glm::vec2(kSwipeHalf, 0.0f)};
    }
    return stroke;
}

} // namespace

LevelTemplate LevelTemplateLoader::load(const std::filesystem::path& file) const {
    return build(plat::FieldReader::parseFile(file.string()), file);
}

LevelTemplate LevelTemplateLoader::build(const nlohmann::json& json,
                                         const std::filesystem::path& file) const {
    const plat::FieldReader fields(json, file.string());

    LevelTemplate level;
    level.root = plat::SceneObject::makeTemplate(fields.get<std::string>("name", file.stem().string()));
    LevelManager& manager = level.root->addComponent<LevelManager>(
        {.currentChooseLevel = assets_.store.getOrAdd<plat::ObservableInt>(kCurrentChooseLevel)});
    manager.touchRadius = readPositive(fields, "touchRadius", 0.5f);
    if (manager.touchRadius >= 2.0f * kFieldHalfHeight) {
        fields.fail("touchRadius", fmt::format("is {}; it must be below the play field's height, {}",
                                               manager.touchRadius, 2.0f * kFieldHalfHeight));
    }
    manager.widthLine = fields.get<float>("widthLine", 0.2f);
    manager.maxPoint = readBounded(fields, "maxPoint", 300, kMostPathPoints);
    addPoints(level, fields);
    addLine(level, fields);
    addDot(level, fields);
    addGuideHand(level, fields);
    addFirstGuide(level, fields);
    addCharacter(level, fields);
    level.root->addComponent<MissFeedback>().level = manager;
    addOutline(level, fields);
    wireShared(level);
    return level;
}

void LevelTemplateLoader::addPoints(LevelTemplate& level, const plat::FieldReader& fields) const {
    const std::vector<plat::FieldReader> entries = fields.array("points");
    if (entries.empty()) {
        fields.fail("points", "a level needs at least one target point");
    }
    if (entries.size() > kMostTargetPoints) {
        fields.fail("points", fmt::format("holds {} target points; a level may have at most {}",
                                          entries.size(), kMostTargetPoints));
    }
    const plat::FieldReader marker = fields.child("marker");
    const float radius = readPositive(marker, "radius", 0.14f);
    const plat::Color color = plat::readColor(marker, "color");
    plat::SceneObject& group = level.root->createChild("Points");
    for (std::size_t i = 0; i < entries.size(); ++i) {
        plat::SceneObject& point = group.createChild("Point " + std::to_string(i + 1));
        point.transform().setPosition2D(readFieldPoint(entries[i]));
        auto& disc = point.addComponent<plat::Disc>();
        disc.radius = radius;
        disc.color = color;
        disc.sortingOrder = kMarkerOrder;
        controller(level).points.emplace_back(point);
    }
    auto& look = level.root->addComponent<ReachedPointsLook>();
    look.level = controller(level);
    look.radius = radius;
    look.color = color;
    look.reachedRadius = readPositive(marker, "reachedRadius", radius * kReachedGrowth);
    look.reachedColor = marker.has("reachedColor") ? plat::readColor(marker, "reachedColor") : kReachedColor;
}

void LevelTemplateLoader::addLine(LevelTemplate& level, const plat::FieldReader& fields) const {
    const plat::FieldReader line = fields.child("line");
    plat::SceneObject& object = level.root->createChild("Path");
    auto& polyline = object.addComponent<plat::Polyline>();
    polyline.thickness = readPositive(line, "thickness", 0.16f);
    polyline.color = plat::readColor(line, "color");
    // The controller hands it world positions.
    polyline.worldSpace = true;
    polyline.sortingOrder = kLineOrder;
    // Hidden until a stroke begins.
    object.setActive(false);
    controller(level).path = polyline;

    plat::SceneObject& fadingObject = level.root->createChild("Fading path");
    fadingObject.setActive(false);
    auto& fade = level.root->addComponent<StrokeFade>();
    fade.line = polyline;
    fade.fading = fadingObject.addComponent<plat::Polyline>();
}

void LevelTemplateLoader::addDot(LevelTemplate& level, const plat::FieldReader& fields) const {
    const plat::FieldReader dot = fields.child("dot");
    level.dot = plat::SceneObject::makeTemplate("Guide dot");
    auto& disc = level.dot->addComponent<plat::Disc>();
    disc.radius = readPositive(dot, "radius", 0.32f);
    disc.thickness = dot.get<float>("thickness", 0.09f);
    disc.color = plat::readColor(dot, "color");
    disc.sortingOrder = kDotOrder;
    controller(level).dotTemplate = *level.dot;
}

plat::SceneObject& LevelTemplateLoader::addHand(LevelTemplate& level, plat::SceneObject& parent,
                                                const std::string& name,
                                                const plat::FieldReader& hand) const {
    plat::SceneObject& object = parent.createChild(name);
    object.transform().setPosition2D({hand.get<float>("x"), hand.get<float>("y")});
    const std::string picture = hand.get<std::string>("sprite");
    if (assets_.textures != nullptr) {
        auto sprite = assets_.textures->loadSprite(picture);
        if (!sprite) {
            hand.fail("sprite", "the picture \"" + picture + "\" cannot be loaded");
        }
        auto& renderer = object.addComponent<plat::SpriteRenderer>();
        const float size = readPositive(hand, "size", 0.9f);
        renderer.sprite = std::move(sprite);
        renderer.size = {size, size};
        renderer.sortingOrder = kHandOrder;
    }
    // It keeps the offset from the first point at which it was placed all along the stroke.
    auto& motion = object.addComponent<GuideHandMotion>();
    const glm::vec2 offset = object.transform().position2D() - firstPoint(level);
    for (const glm::vec2 at : strokeThrough(level)) {
        motion.path.push_back(at + offset);
    }
    motion.speed = readPositive(hand, "speed", motion.speed);
    motion.tip = -offset;
    const plat::Polyline& line = *controller(level).path;
    auto& trail = object.addComponent<GuideTrail>();
    trail.thickness = line.thickness;
    trail.color = line.color;
    trail.life = kTrailSeconds;
    // Drawn as the player's stroke is, under the dots and the hand.
    trail.sortingOrder = kLineOrder;
    motion.trail = trail;
    return object;
}

void LevelTemplateLoader::addGuideHand(LevelTemplate& level, const plat::FieldReader& fields) const {
    if (!fields.has("guideHand")) {
        return;
    }
    plat::SceneObject& object = addHand(level, *level.root, "Guide hand", fields.child("guideHand"));
    // Shown with the hint only.
    object.setActive(false);
    controller(level).guidehand = object;
}

void LevelTemplateLoader::addFirstGuide(LevelTemplate& level, const plat::FieldReader& fields) const {
    if (!fields.has("guideHand")) {
        return;
    }
    plat::SceneObject& guide = level.root->createChild("First guide");
    addHand(level, guide, "First guide hand", fields.child("guideHand"));
    plat::SceneObject& caption = guide.createChild("First guide caption");
    caption.transform().setPosition2D(kCaptionAt);
    auto& text = caption.addComponent<plat::TextRenderer>();
    text.text = FirstStrokeGuide::kCaption;
    text.height = kCaptionHeight;
    text.color = kCaptionColor;
    text.sortingOrder = kHandOrder;
    // The level shows it in its first frame if it is one of the first.
    guide.setActive(false);
    auto& first = level.root->addComponent<FirstStrokeGuide>();
    first.level = controller(level);
    first.guide = guide;
}

void LevelTemplateLoader::addCharacter(LevelTemplate& level, const plat::FieldReader& fields) const {
    const plat::FieldReader character = fields.child("character");
    const std::string rigName = character.get<std::string>("skeleton");
    const plat::SkeletonRig* rig = nullptr;
    try {
        rig = &assets_.store.load<plat::SkeletonRig>(rigName);
    } catch (const plat::ContentError& e) {
        character.fail("skeleton", std::string("cannot be read: ") + e.what());
    }
    // A missing animation would only show as a character standing still; say so at load.
    for (const char* animation :
         {kIdleAnimation, LevelManager::kSuccessAnimation, LevelManager::kSuccessLoopAnimation}) {
        if (rig->findAnimation(animation) == nullptr) {
            character.fail("skeleton",
                           "the skeleton \"" + rigName + "\" has no animation \"" + animation + "\"");
        }
    }
    plat::SceneObject& object = level.root->createChild("Character");
    object.transform().setPosition2D({character.get<float>("x"), character.get<float>("y")});
    const float scale = readPositive(character, "scale", 1.0f);
    object.transform().setLocalScale({scale, scale, 1.0f});
    auto& skeleton = object.addComponent<plat::SkeletonAnimation>(*rig);
    const std::string skin = character.get<std::string>("skin", "");
    if (!skin.empty() && !skeleton.setSkin(skin)) {
        character.fail("skin", "the skeleton \"" + rigName + "\" has no skin \"" + skin + "\"");
    }
    skeleton.sortingOrder = kCharacterOrder;
    skeleton.state().setAnimation(0, kIdleAnimation, true);
    controller(level).skeleton = skeleton;
    auto& mood = object.addComponent<CharacterMood>();
    mood.level = controller(level);
    mood.skeleton = skeleton;
}

void LevelTemplateLoader::addOutline(LevelTemplate& level, const plat::FieldReader& fields) const {
    if (!fields.has("outline")) {
        return;
    }
    const plat::FieldReader outline = fields.child("outline");
    plat::SceneObject& object = level.root->createChild("Picture");
    auto& picture = object.addComponent<PictureReveal>(
        {.endGameEvent = assets_.store.getOrAdd<plat::GameSignal>(kEndGameEvent),
         .passedStroke = assets_.store.getOrAdd<PassedStroke>(kPassedStroke)});
    picture.ink = plat::readColor(outline, "ink");
    picture.halo = plat::readColor(outline, "halo");
    picture.thickness = readPositive(outline, "thickness", picture.thickness);
    picture.brush = readPositive(outline, "brush", picture.brush);
    picture.sortingOrder = kPictureOrder;
    const std::vector<plat::FieldReader> shapes = outline.array("shapes");
    if (shapes.empty()) {
        outline.fail("shapes", "a picture needs at least one shape");
    }
    std::size_t count = 0;
    for (const plat::FieldReader& shape : shapes) {
        std::vector<std::vector<glm::vec2>> lines;
        for (const plat::FieldReader& entry : shape.array("lines")) {
            std::vector<glm::vec2>& line = lines.emplace_back();
            for (const plat::FieldReader& point : entry.items()) {
                if (++count > kMostOutlinePoints) {
                    outline.fail("shapes", fmt::format("holds more than {} points", kMostOutlinePoints));
                }
                line.push_back(readFieldPoint(point));
            }
            if (line.empty()) {
                entry.fail("", "a line needs at least one point");
            }
        }
        if (lines.empty()) {
            shape.fail("lines", "a shape needs at least one line");
        }
        picture.addShape(std::move(lines),
                         shape.has("fill") ? std::optional(plat::readColor(shape, "fill")) : std::nullopt);
    }
}

void LevelTemplateLoader::wireShared(LevelTemplate& level) const {
    LevelManager& manager = controller(level);
    manager.endGameEvent = &assets_.store.getOrAdd<plat::GameSignal>(kEndGameEvent);
    manager.showGuideEvent = &assets_.store.getOrAdd<plat::GameSignal>(kShowGuideEvent);
    manager.forcePassLevel = &assets_.store.getOrAdd<plat::GameSignal>(kForcePassLevel);
    manager.passedStroke = &assets_.store.getOrAdd<PassedStroke>(kPassedStroke);
}

} // namespace Kyrron
