#pragma once
// A level as its content file gives it, and nothing of the scene it becomes: the target points and
// their capture radius, the stroke's line, the markers, the hint's dot and hand, the character and
// the picture a pass reveals. The game builds its template from one (LevelTemplateLoader); the
// solver, the linter, the simulated players and the editor work on it directly.
//
// Every default of a level field is the member's initialiser here. A field that is optional in the
// file and falls back on the component's own default (the hand's speed, the picture's pens) is
// std::optional, so that writing a level back leaves out what its file left out.
#include "platform/render/Color.h"

#include <glm/vec2.hpp>
#include <nlohmann/json_fwd.hpp>

#include <cstddef>
#include <filesystem>
#include <optional>
#include <string>
#include <vector>

namespace Kyrron {

struct LevelDefinition {
    // The ranges a level's numbers must keep (documented with the level format in game/README.md):
    // points on the design screen in world units, and sizes that keep a level's allocation small.
    static constexpr float kFieldHalfWidth = 2.8125f;
    static constexpr float kFieldHalfHeight = 5.0f;
    static constexpr std::size_t kMostTargetPoints = 10000;
    static constexpr int kMostPathPoints = 10000;
    static constexpr std::size_t kMostOutlinePoints = 20000;
    // A reached point's marker grows by this much, unless the level says otherwise.
    static constexpr float kReachedGrowth = 1.6f;
    static constexpr plat::Color kReachedColor{1.0f, 0.79f, 0.24f, 1.0f};

    struct Marker {
        float radius = 0.14f;
        plat::Color color{};
        std::optional<float> reachedRadius{};
        std::optional<plat::Color> reachedColor{};

        float reachedRadiusOrGrown() const { return reachedRadius.value_or(radius * kReachedGrowth); }
        plat::Color reachedColorOrDefault() const { return reachedColor.value_or(kReachedColor); }

        friend bool operator==(const Marker&, const Marker&) = default;
    };
    struct Line {
        float thickness = 0.16f;
        plat::Color color{};

        friend bool operator==(const Line&, const Line&) = default;
    };
    struct Dot {
        float radius = 0.32f;
        float thickness = 0.09f;
        plat::Color color{};

        friend bool operator==(const Dot&, const Dot&) = default;
    };
    // Where the hint's hand starts (it keeps that offset from the first point all along the
    // stroke) and the picture it shows.
    struct Hand {
        std::string sprite{};
        glm::vec2 at{0.0f};
        float size = 0.9f;
        // Absent: the hand's own pace (GuideHandMotion).
        std::optional<float> speed{};

        friend bool operator==(const Hand&, const Hand&) = default;
    };
    struct Character {
        std::string skeleton{};
        // Empty: the rig's default skin.
        std::string skin{};
        glm::vec2 at{0.0f};
        float scale = 1.0f;

        friend bool operator==(const Character&, const Character&) = default;
    };
    struct Shape {
        std::vector<std::vector<glm::vec2>> lines{};
        // Absent: the shape is drawn open, as a brush.
        std::optional<plat::Color> fill{};

        friend bool operator==(const Shape&, const Shape&) = default;
    };
    struct Outline {
        plat::Color ink{};
        plat::Color halo{};
        // Absent: the picture's own pens (PictureReveal).
        std::optional<float> thickness{};
        std::optional<float> brush{};
        std::vector<Shape> shapes{};

        friend bool operator==(const Outline&, const Outline&) = default;
    };

    std::vector<glm::vec2> points{};
    float touchRadius = 0.5f;
    // A file without one is named after itself (its stem).
    std::string name{};
    float widthLine = 0.2f;
    int maxPoint = 300;
    Line line{};
    Marker marker{};
    Dot dot{};
    // Levels without one show no hint hand and no first-stroke guide.
    std::optional<Hand> guideHand{};
    Character character{};
    // The picture a pass reveals; levels without one reveal nothing.
    std::optional<Outline> outline{};

    friend bool operator==(const LevelDefinition&, const LevelDefinition&) = default;

    // When a level's values are checked: as it is read, or later by validate() (the editor opens
    // a level out of its ranges so that it can be mended there).
    enum class Check { AsRead, Later };

    // The file's level; a ContentError naming the file and the entry when it is no level (a field
    // of the wrong type, one missing, one that no level has, or a value validate() refuses).
    static LevelDefinition parse(const nlohmann::json& json, const std::filesystem::path& file,
                                 Check check = Check::AsRead);
    static LevelDefinition load(const std::filesystem::path& file, Check check = Check::AsRead);

    // Throws plat::ContentError naming `file` and the first field out of its range.
    void validate(const std::filesystem::path& file) const;
    // A ContentError for the field `entry` ("character.skin") of `file`, in the words of the
    // content's other faults; for what only the level's builder can find (a picture, a skeleton).
    [[noreturn]] static void fail(const std::string& file, const std::string& entry,
                                  const std::string& problem);

private:
    friend class LevelDefinitionReader;
    // validate() in the order of the file's fields, so that the reader checks each part as it has
    // read it and the first fault named is the first in the file.
    void checkNumbers(const std::string& file) const;
    void checkPoints(const std::string& file) const;
    // The marker's sizes, and the points' places (read after the marker in the file's order).
    void checkMarker(const std::string& file) const;
    void checkLine(const std::string& file) const;
    void checkDot(const std::string& file) const;
    void checkHand(const std::string& file) const;
    void checkCharacter(const std::string& file) const;
    void checkOutline(const std::string& file) const;
};

} // namespace Kyrron
