#pragma once
// One stroke as the game sees it: the touch of every frame from finger-down to finger-up, and
// what the game's stroke rule makes of them (StrokeRule::storesSample, ::reaches). Touches are
// rounded to the decimals a session script carries, so a replay in the game is judged on exactly
// the touches judged here.
#include <glm/vec2.hpp>

#include <string>
#include <vector>

namespace Kyrron {

struct LevelDefinition;

class TouchStroke {
public:
    static constexpr float kFrameRate = 60.0f;
    static constexpr int kDecimals = 4;

    TouchStroke() = default;
    // A single touch still lifts in a frame of its own, so it becomes two.
    explicit TouchStroke(const std::vector<glm::vec2>& touches);

    const std::vector<glm::vec2>& touches() const { return touches_; }
    // How many samples the game stores for these touches.
    int storedSamples() const;
    // For each target point, whether a touch came within its reach.
    std::vector<bool> reached(const LevelDefinition& level) const;
    bool reachesAll(const LevelDefinition& level) const;
    // Every point reached within the samples the game judges.
    bool passes(const LevelDefinition& level) const;
    // The stroke as session-script lines: "down X Y", "move X Y" a frame, "up X Y".
    std::string script() const;

private:
    std::vector<glm::vec2> touches_;
};

} // namespace Kyrron
