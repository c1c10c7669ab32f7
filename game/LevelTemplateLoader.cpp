/*
 * Turns a checked level definition into a detached tree of scene objects, ready to be used as a
 * template. Both public entries end in one assembly step, which creates the root and its
 * controller and then hands the half-built level from one add step to the next. The steps share
 * state through the controller: points and line are stored there first, and the guiding hands
 * later read them back to work out their walk and their trail. Signals and shared variables are
 * fetched from the asset store by name, so levels built on one store share them. Broken content
 * ends the build with an error that names the file and the entry.
 */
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
#include "platform/render/SpriteRenderer.h"
#include "platform/render/TextRenderer.h"
#include "platform/render/TextureCache.h"
#include "platform/shapes/Disc.h"
#include "platform/shapes/Polyline.h"
#include "platform/skeleton/SkeletonAnimation.h"
#include "platform/skeleton/SkeletonRig.h"
#include "platform/vars/GameSignal.h"
#include "platform/vars/ObservableInt.h"

namespace Kyrron {

namespace {

// Sorting orders of a level's layers: markers under the stroke, dots and hand above it.
constexpr int kMarkerOrder = 0;
constexpr int kLineOrder = -10;
constexpr int kDotOrder = 20;
constexpr int kHandOrder = 30;
// Between the markers at 0 and the revealed picture at 15, so a picture that overlaps the
// character covers it.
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

// What the character plays until the level is passed.
constexpr const char* kIdleAnimation = "idle";

// The result of the look-up is dereferenced unchecked, so this may be called only once assemble()
// has put the LevelManager on the root.
LevelManager& controller(LevelTemplate& level) {
    return *level.root->getComponent<LevelManager>();
}

// Needs at least one point, as front() of an empty vector is undefined; addPoints must therefore
// have run.
glm::vec2 firstPoint(LevelTemplate& level) {
    return controller(level).points.front()->transform().position2D();
}

// Where a guiding fingertip goes: through the points in their order.
std::vector<glm::vec2> strokeThrough(LevelTemplate& level) {
    std::vector<glm::vec2> stroke;
    for (const auto& point : controller(level).points) {
        stroke.push_back(point->transform().position2D());
    }
    // A single point at (1, 2) becomes the swipe (0.3, 2) to (1.7, 2), with the point in its
    // middle. The point is copied out first because the assignment replaces the vector that holds
    // it.
    if (stroke.size() == 1) {
        const glm::vec2 only = stroke.front();
        stroke = {only - glm::vec2(kSwipeHalf, 0.0f), only + glm::vec2(kSwipeHalf, 0.0f)};
    }
    return stroke;
}

} // namespace

LevelTemplate LevelTemplateLoader::load(const std::filesystem::path& file) const {
    // Checked part by part as it was read.
    return assemble(LevelDefinition::load(file), file);
}

// For definitions that did not come through load(), such as one edited in memory: the ranges are
// checked before any object is made.
LevelTemplate LevelTemplateLoader::build(const LevelDefinition& definition,
                                         const std::filesystem::path& file) const {
    definition.validate(file);
    return assemble(definition, file);
}

LevelTemplate LevelTemplateLoader::assemble(const LevelDefinition& definition,
                                            const std::filesystem::path& file) const {
    // Used only to name the level in the errors of the steps that can fail on content: the hands
    // and the character.
    const std::string name = file.string();
    // Owns all that is built so far, so an exception from a later step frees the partial tree and
    // the dot with it.
    LevelTemplate level;
    level.root = plat::SceneObject::makeTemplate(definition.name);
    // The controller keeps references to these store entries, not copies, so the store's objects
    // must outlive the level.
    LevelManager& manager = level.root->addComponent<LevelManager>({
        .currentChooseLevel = assets_.store.getOrAdd<plat::ObservableInt>(kCurrentChooseLevel),
        .endGameEvent = assets_.store.getOrAdd<plat::GameSignal>(kEndGameEvent),
        .showGuideEvent = assets_.store.getOrAdd<plat::GameSignal>(kShowGuideEvent),
        .forcePassLevel = assets_.store.getOrAdd<plat::GameSignal>(kForcePassLevel),
        .passedStroke = assets_.store.getOrAdd<PassedStroke>(kPassedStroke),
    });
    manager.touchRadius = definition.touchRadius;
    manager.widthLine = definition.widthLine;
    manager.maxPoint = definition.maxPoint;
    // The order matters: the hands read the points for their path and the polyline for their
    // trail, so addPoints and addLine must come before addGuideHand and addFirstGuide.
    addPoints(level, definition);
    addLine(level, definition);
    addDot(level, definition);
    addGuideHand(level, definition, name);
    addFirstGuide(level, definition, name);
    addCharacter(level, definition, name);
    level.root->addComponent<MissFeedback>().level = manager;
    addOutline(level, definition);
    return level;
}

void LevelTemplateLoader::addPoints(LevelTemplate& level, const LevelDefinition& definition) const {
    const LevelDefinition::Marker& marker = definition.marker;
    plat::SceneObject& group = level.root->createChild("Points");
    for (std::size_t i = 0; i < definition.points.size(); ++i) {
        // Names count from 1 while the list counts from 0: definition.points[0] becomes "Point 1".
        plat::SceneObject& point = group.createChild("Point " + std::to_string(i + 1));
        point.transform().setPosition2D(definition.points[i]);
        auto& disc = point.addComponent<plat::Disc>();
        disc.radius = marker.radius;
        disc.color = marker.color;
        disc.sortingOrder = kMarkerOrder;
        // Kept in the definition's order, which is also the order in which the guiding hands visit
        // the points.
        controller(level).points.emplace_back(point);
    }
    auto& look = level.root->addComponent<ReachedPointsLook>();
    look.level = controller(level);
    // The same radius and colour the discs were just given, so the unreached look matches how the
    // markers start out.
    look.radius = marker.radius;
    look.color = marker.color;
    look.reachedRadius = marker.reachedRadiusOrGrown();
    look.reachedColor = marker.reachedColorOrDefault();
}

void LevelTemplateLoader::addLine(LevelTemplate& level, const LevelDefinition& definition) const {
    plat::SceneObject& object = level.root->createChild("Path");
    auto& polyline = object.addComponent<plat::Polyline>();
    polyline.thickness = definition.line.thickness;
    polyline.color = definition.line.color;
    // The controller hands it world positions.
    polyline.worldSpace = true;
    polyline.sortingOrder = kLineOrder;
    // Hidden until a stroke begins.
    object.setActive(false);
    // The hands' trails take their thickness and colour from this reference, so it has to be set
    // before they are built.
    controller(level).path = polyline;

    // A second, separate polyline for StrokeFade, which gets both lines; the controller knows only
    // the first.
    plat::SceneObject& fadingObject = level.root->createChild("Fading path");
    fadingObject.setActive(false);
    auto& fade = level.root->addComponent<StrokeFade>();
    fade.line = polyline;
    fade.fading = fadingObject.addComponent<plat::Polyline>();
}

void LevelTemplateLoader::addDot(LevelTemplate& level, const LevelDefinition& definition) const {
    // The dot is not a child of the root: LevelTemplate owns it separately and the controller only
    // refers to it. Moving the LevelTemplate is fine, since the object stays at its address, but
    // the dot must live as long as the controller uses it.
    level.dot = plat::SceneObject::makeTemplate("Guide dot");
    auto& disc = level.dot->addComponent<plat::Disc>();
    disc.radius = definition.dot.radius;
    disc.thickness = definition.dot.thickness;
    disc.color = definition.dot.color;
    disc.sortingOrder = kDotOrder;
    controller(level).dotTemplate = *level.dot;
}

plat::SceneObject& LevelTemplateLoader::addHand(LevelTemplate& level, plat::SceneObject& parent,
                                                const std::string& name, const LevelDefinition::Hand& hand,
                                                const std::string& file) const {
    plat::SceneObject& object = parent.createChild(name);
    object.transform().setPosition2D(hand.at);
    // Without a texture cache the picture is neither loaded nor checked; the motion and the trail
    // are still added.
    if (assets_.textures != nullptr) {
        auto sprite = assets_.textures->loadSprite(hand.sprite);
        if (!sprite) {
            LevelDefinition::fail(file, "guideHand.sprite",
                                  "the picture \"" + hand.sprite + "\" cannot be loaded");
        }
        auto& renderer = object.addComponent<plat::SpriteRenderer>();
        renderer.sprite = std::move(sprite);
        renderer.size = {hand.size, hand.size};
        renderer.sortingOrder = kHandOrder;
    }
    // It keeps the offset from the first point at which it was placed all along the stroke.
    auto& motion = object.addComponent<GuideHandMotion>();
    // Example: with the first point at (1, 2) and the hand at (1.5, 1), the offset is (0.5, -1).
    // Each path position is shifted by it, and the tip, (-0.5, 1) from the hand, then lands on the
    // stroke itself.
    const glm::vec2 offset = object.transform().position2D() - firstPoint(level);
    for (const glm::vec2 at : strokeThrough(level)) {
        motion.path.push_back(at + offset);
    }
    // Without a speed in the definition, the component's own default stays.
    motion.speed = hand.speed.value_or(motion.speed);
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

void LevelTemplateLoader::addGuideHand(LevelTemplate& level, const LevelDefinition& definition,
                                       const std::string& file) const {
    // A level without a hand is valid; the controller's guidehand then stays unset.
    if (!definition.guideHand) {
        return;
    }
    plat::SceneObject& object = addHand(level, *level.root, "Guide hand", *definition.guideHand, file);
    // Shown with the hint only.
    object.setActive(false);
    controller(level).guidehand = object;
}

void LevelTemplateLoader::addFirstGuide(LevelTemplate& level, const LevelDefinition& definition,
                                        const std::string& file) const {
    // The free guide depends on the same entry as the hint: without a hand there is no caption and
    // no FirstStrokeGuide either.
    if (!definition.guideHand) {
        return;
    }
    plat::SceneObject& guide = level.root->createChild("First guide");
    // A second hand from the same definition, with its own motion and trail. It is left active
    // itself, because the parent "First guide" switches hand and caption together.
    addHand(level, guide, "First guide hand", *definition.guideHand, file);
    plat::SceneObject& caption = guide.createChild("First guide caption");
    caption.transform().setPosition2D(kCaptionAt);
    auto& text = caption.addComponent<plat::TextRenderer>();
    text.text = FirstStrokeGuide::kCaption;
    text.height = kCaptionHeight;
    text.color = kCaptionColor;
    text.sortingOrder = kHandOrder;
    // The level shows it in its first frame if it is one of the first.
    guide.setActive(false);
    // Sits on the root and not on the guide, so it stays outside the object that it has to show.
    auto& first = level.root->addComponent<FirstStrokeGuide>();
    first.level = controller(level);
    first.guide = guide;
}

void LevelTemplateLoader::addCharacter(LevelTemplate& level, const LevelDefinition& definition,
                                       const std::string& file) const {
    const LevelDefinition::Character& character = definition.character;
    const plat::SkeletonRig* rig = nullptr;
    try {
        rig = &assets_.store.load<plat::SkeletonRig>(character.skeleton);
    } catch (const plat::ContentError& e) {
        // Adds the level's file and entry to the store's message. The code below relies on fail()
        // not returning, as rig would still be null.
        LevelDefinition::fail(file, "character.skeleton", std::string("cannot be read: ") + e.what());
    }
    // A missing animation would only show as a character standing still; say so at load.
    for (const char* animation :
         {kIdleAnimation, LevelManager::kSuccessAnimation, LevelManager::kSuccessLoopAnimation}) {
        if (rig->findAnimation(animation) == nullptr) {
            LevelDefinition::fail(file, "character.skeleton",
                                  "the skeleton \"" + character.skeleton + "\" has no animation \"" +
                                      animation + "\"");
        }
    }
    plat::SceneObject& object = level.root->createChild("Character");
    object.transform().setPosition2D(character.at);
    object.transform().setLocalScale({character.scale, character.scale, 1.0f});
    auto& skeleton = object.addComponent<plat::SkeletonAnimation>(*rig);
    // An empty skin name means none was chosen, and the skeleton keeps the skin it starts with; a
    // name that cannot be set is an error.
    if (!character.skin.empty() && !skeleton.setSkin(character.skin)) {
        LevelDefinition::fail(file, "character.skin",
                              "the skeleton \"" + character.skeleton + "\" has no skin \"" + character.skin +
                                  "\"");
    }
    skeleton.sortingOrder = kCharacterOrder;
    // Loops on track 0, the track that the success animation takes over.
    skeleton.state().setAnimation(0, kIdleAnimation, true);
    controller(level).skeleton = skeleton;
    auto& mood = object.addComponent<CharacterMood>();
    mood.level = controller(level);
    mood.skeleton = skeleton;
}

void LevelTemplateLoader::addOutline(LevelTemplate& level, const LevelDefinition& definition) const {
    // The picture is optional: without an outline no PictureReveal is made.
    if (!definition.outline) {
        return;
    }
    const LevelDefinition::Outline& outline = *definition.outline;
    plat::SceneObject& object = level.root->createChild("Picture");
    // The same two store entries that the controller was given in assemble(), so the picture
    // answers the signal the controller raises and reads the stroke it leaves.
    auto& picture = object.addComponent<PictureReveal>(
        {.endGameEvent = assets_.store.getOrAdd<plat::GameSignal>(kEndGameEvent),
         .passedStroke = assets_.store.getOrAdd<PassedStroke>(kPassedStroke)});
    picture.ink = outline.ink;
    picture.halo = outline.halo;
    // Thickness and brush fall back to the component's defaults when the definition leaves them
    // out.
    picture.thickness = outline.thickness.value_or(picture.thickness);
    picture.brush = outline.brush.value_or(picture.brush);
    picture.sortingOrder = kPictureOrder;
    for (const LevelDefinition::Shape& shape : outline.shapes) {
        picture.addShape(shape.lines, shape.fill);
    }
}

} // namespace Kyrron
