#pragma once
// The level editor (`kyrron --edit N`): level N on the game screen with its normal look. A click
// adds a target point, a drag moves one, a right click removes one (Delete: the one last touched); "]" and
// "[" (or the wheel) change the capture radius; P play-tests the level as the game plays it, and P again
// comes back; G shows the solver's stroke as a ghost; Ctrl+S saves the template. The linter's
// findings for the level stay on screen while editing, and errors among them block saving.
#include "game/GameContent.h"
#include "game/LevelDefinition.h"
#include "game/LevelTemplateLoader.h"
#include "tools/levels/LevelLinter.h"

#include "platform/engine/Component.h"

#include <nlohmann/json.hpp>

#include <filesystem>
#include <memory>
#include <string>

namespace plat {
class Disc;
class Polyline;
class UiText;
} // namespace plat

namespace Kyrron {

class LevelEditor : public plat::Clonable<LevelEditor> {
public:
    static constexpr const char* kScene = "LevelEditor";
    // A radius step, of "]", "[" and of a notch of the wheel.
    static constexpr float kRadiusStep = 0.02f;
    static constexpr float kSmallestRadius = 0.05f;

    // The content it edits and level `number` of it; `textures` may be null (headless, no pictures).
    struct Wiring {
        const GameContent& content;
        plat::TextureCache* textures;
        int number;
    };
    explicit LevelEditor(const Wiring& wiring) : setup(wiring) {}

    // Registers the editor's scene for level `setup.number` (one past the last: a new level, a
    // copy of the last one's look with one point in the middle).
    static void registerScene(plat::World& world, Wiring setup);

    // What a session-script dump shows of the editor.
    nlohmann::json state() const;

    Wiring setup;

protected:
    void onCreated() override;
    void onStep() override;

private:
    void openDocument();
    void handleKeys();
    void handlePointer();
    // Rebuilds the shown level from the document; the linter runs unless a drag is under way.
    void rebuild(bool lint = true);
    void showOverlay();
    void showHeader();
    static nlohmann::json linesOf(const plat::Ref<plat::SceneObject>& part, const char* name);
    void showFindings(plat::SceneObject& marks) const;
    void togglePlay();
    bool save();
    void addToCatalogue() const;
    int pointNear(glm::vec2 at) const;

    std::filesystem::path file_;
    std::filesystem::path catalogue_;
    bool isNew_ = false;
    LevelDefinition level_;
    // The shown level's template and the one before it: an instance shares its guide-dot
    // template, so that lives until the instance is gone at the end of its last frame.
    // Shared, as components are copyable; an editor is never cloned.
    std::shared_ptr<LevelTemplate> shownTemplate_;
    std::shared_ptr<LevelTemplate> retiredTemplate_;
    plat::Ref<plat::SceneObject> shown_;
    plat::Ref<plat::SceneObject> overlay_;
    plat::Ref<plat::SceneObject> marks_;
    plat::Ref<plat::Polyline> ghostLine_;
    plat::Ref<plat::SceneObject> header_;
    std::vector<LintFinding> findings_;
    int selected_ = -1;
    bool dragging_ = false;
    bool playing_ = false;
    bool ghost_ = false;
    std::string status_;
};

} // namespace Kyrron
