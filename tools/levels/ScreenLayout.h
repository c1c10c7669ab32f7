#pragma once
// The parts of the screen that a level's target points must keep clear of, in world units: the
// game screen's controls and the banner's strip along the bottom edge. GameScreenLayout reads
// them from the screen as the game builds it.
#include <glm/vec2.hpp>

#include <string>
#include <vector>

namespace Kyrron {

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
};

} // namespace Kyrron
