#pragma once
// Builds a level template (a scene-object tree outside every scene) from its LevelDefinition:
// the root with its LevelManager, the target points with their markers, the stroke's
// polyline, the guide dot template, the guiding hands (the hint's, and the first levels' free
// guide with its caption), the character and its moods, and the picture that a pass reveals.
// The shared signals
// and variables come from the asset store under fixed names.
#include "game/LevelDefinition.h"
#include "platform/engine/AssetStore.h"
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

    explicit LevelTemplateLoader(LevelAssets assets) : assets_(assets) {}

    // Throws plat::ContentError naming the file and the entry when the file is broken.
    LevelTemplate load(const std::filesystem::path& file) const;
    // The same from a level already read (the level editor's); `file` names it in errors. Throws
    // when the definition is out of its ranges (LevelDefinition::validate) or names a picture or a
    // skeleton that cannot be loaded.
    LevelTemplate build(const LevelDefinition& definition, const std::filesystem::path& file) const;

private:
    // build() without the range checks, for a definition checked as it was read.
    LevelTemplate assemble(const LevelDefinition& definition, const std::filesystem::path& file) const;
    void addPoints(LevelTemplate& level, const LevelDefinition& definition) const;
    void addLine(LevelTemplate& level, const LevelDefinition& definition) const;
    void addDot(LevelTemplate& level, const LevelDefinition& definition) const;
    void addGuideHand(LevelTemplate& level, const LevelDefinition& definition, const std::string& file) const;
    void addFirstGuide(LevelTemplate& level, const LevelDefinition& definition,
                       const std::string& file) const;
    // A guiding hand under `parent`: its picture, its walk along the level's stroke and its trail.
    plat::SceneObject& addHand(LevelTemplate& level, plat::SceneObject& parent, const std::string& name,
                               const LevelDefinition::Hand& hand, const std::string& file) const;
    void addCharacter(LevelTemplate& level, const LevelDefinition& definition, const std::string& file) const;
    void addOutline(LevelTemplate& level, const LevelDefinition& definition) const;

    LevelAssets assets_;
};

} // namespace Kyrron
