#pragma once
// The parts of the screen that a level's target points must keep clear of, in world units: the
// game screen's controls, read from the screen as the game builds it (so the rules follow the
// screen wherever its controls move), and the banner's strip along the bottom edge.
//
// Every aspect ratio shows the same layout: the window letterboxes the 720 x 1280 design screen
// (the renderer's logical size), so the world area that the controls cover does not change.
#include <glm/vec2.hpp>

#include <string>
#include <vector>

namespace plat {
class World;
}

namespace Kyrron {

struct GameContent;

struct ScreenArea {
    std::string name;
    glm::vec2 min{0.0f};
    glm::vec2 max{0.0f};

    // Whether a disc around `centre` lies wholly inside.
    bool holdsDisc(glm::vec2 centre, float radius) const;
    // Whether a disc around `centre` reaches into the area.
    bool meetsDisc(glm::vec2 centre, float radius) const;
};

class ScreenLayout {
public:
    // Names in the findings.
    static constexpr const char* kBanner = "banner";

    // The whole visible screen.
    ScreenArea screen;
    // The controls of the game screen (shown or offered later) and the banner.
    std::vector<ScreenArea> keepClear;

    // Reads the game screen built in `world`, through its main camera.
    static ScreenLayout read(plat::World& world);
    // Builds the game screen for `content` in `world` (with its camera), then reads it.
    static ScreenLayout ofGameScreen(plat::World& world, const GameContent& content);
};

} // namespace Kyrron
