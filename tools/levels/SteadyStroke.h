#pragma once
// A path drawn at a steady speed as the game sees it: one touch a frame at 60 frames a second,
// each segment split into equal steps of at most speed / 60 so every waypoint is touched, and
// what the game's stroke rule makes of those touches (LevelManager::storesSample, ::reaches).
#include <glm/vec2.hpp>

#include <string>
#include <vector>

namespace Kyrron {

struct LevelTargets;

class SteadyStroke {
public:
    static constexpr float kFrameRate = 60.0f;
    // Touch positions are written to session scripts with this many decimals and rounded to
    // them here, so the game replays exactly the touches that were judged.
    static constexpr int kDecimals = 4;

    SteadyStroke(const std::vector<glm::vec2>& path, float speed);

    // The touch of every frame from finger-down to finger-up (at least two).
    const std::vector<glm::vec2>& touches() const { return touches_; }
    // How many samples the game stores for these touches.
    int storedSamples() const;
    bool reachesAll(const LevelTargets& level) const;
    // Every point reached within the samples the game judges.
    bool passes(const LevelTargets& level) const;
    // The stroke as session-script lines: "down X Y", "move X Y" a frame, "up X Y".
    std::string script() const;

private:
    std::vector<glm::vec2> touches_;
};

} // namespace Kyrron
