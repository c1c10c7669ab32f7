#pragma once
// Builds a level template (a scene-object tree outside every scene) from its content file:
// the root with its LevelManager, the target points with their markers, the stroke's
// polyline, the guide dot template, the guiding hands (the hint's, and the first levels' free
// guide with its caption), the character and its moods, and the picture that a pass reveals.
// The shared signals
// and variables come from the asset store under fixed names.
#include "platform/engine/AssetStore.h"
#include "platform/engine/FieldReader.h"
#include "platform/engine/SceneObject.h"

#include <filesystem>
#include <memory>

namespace plat {
class TextureCache;
}

namespace Kyrron {

struct LevelAssets {
    plat::AssetStore& store;
    // Null headless without pictures: sprites are then left out, everything else is built.
    plat::TextureCache* textures = nullptr;
};

// A level's template and the guide-dot template its controller clones; the catalogue owns both.
struct LevelTemplate {
    std::unique_ptr<plat::SceneObject> root;
    std::unique_ptr<plat::SceneObject> dot;
};

class LevelTemplateLoader {
public:
    // Names of the shared assets every level is wired to.
    static constexpr const char* kEndGameEvent = "endGameEvent";
    static constexpr const char* kShowGuideEvent = "showGuideEvent";
    static constexpr const char* kForcePassLevel = "forcePassLevel";
    static constexpr const char* kCurrentChooseLevel = "currentChooseLevel";
    static constexpr const char* kCurrentUnlockLevel = "currentUnlockLevel";
    static constexpr const char* kPassedStroke = "passedStroke";

    // The ranges a level's numbers must keep (documented with the level format in game/README.md):
    // points on the design screen in world units, and sizes that keep a level's allocation small.
    static constexpr float kFieldHalfWidth = 2.8125f;
    static constexpr float kFieldHalfHeight = 5.0f;
    static constexpr std::size_t kMostTargetPoints = 10000;
    static constexpr int kMostPathPoints = 10000;
    static constexpr std::size_t kMostOutlinePoints = 20000;

    explicit LevelTemplateLoader(LevelAssets assets) : assets_(assets) {}

    // Throws plat::ContentError naming the file and the entry when the file is broken.
    LevelTemplate load(const std::filesystem::path& file) const;
    // The same from a template already read (the level editor's document); `file` names it in
    // errors and gives the default name.
    LevelTemplate build(const nlohmann::json& json, const std::filesystem::path& file) const;

private:
    void addPoints(LevelTemplate& level, const plat::FieldReader& fields) const;
    void addLine(LevelTemplate& level, const plat::FieldReader& fields) const;
    void addDot(LevelTemplate& level, const plat::FieldReader& fields) const;
    void addGuideHand(LevelTemplate& level, const plat::FieldReader& fields) const;
    void addFirstGuide(LevelTemplate& level, const plat::FieldReader& fields) const;
    // A guiding hand under `parent`: its picture, its walk along the level's stroke and its trail.
    plat::SceneObject& addHand(LevelTemplate& level, plat::SceneObject& parent, const std::string& name,
                               const plat::FieldReader& hand) const;
    void addCharacter(LevelTemplate& level, const plat::FieldReader& fields) const;
    void addOutline(LevelTemplate& level, const plat::FieldReader& fields) const;
    void wireShared(LevelTemplate& level) const;

    LevelAssets assets_;
};

} // namespace Kyrron
