#pragma once
// Shows the player how the target points stand. When a level loads its points pop in one after
// another (touches are taken at once); a point waiting to be reached breathes; a point the stroke
// under way reaches pops to the reached size and takes the reached colour; when a stroke fails,
// the points it missed pulse in the warning colour and every point goes back; on a passed level
// they all stay reached. It only reads the level's controller, in the late step, after the
// frame's stroke work.
#include "platform/engine/Component.h"
#include "platform/render/Color.h"

#include <vector>

namespace Kyrron {

class LevelManager;

class ReachedPointsLook : public plat::Clonable<ReachedPointsLook> {
public:
    plat::Ref<LevelManager> level;
    float radius = 0.14f;
    plat::Color color = plat::Color::white();
    float reachedRadius = 0.22f;
    plat::Color reachedColor = plat::Color::white();
    plat::Color warningColor{1.0f, 0.33f, 0.33f, 1.0f};
    // Off for a level rebuilt at every edit, whose points would otherwise pop in again and again.
    bool popIn = true;

    // The timings of the look, in seconds.
    static constexpr float kPopSeconds = 0.25f;
    // How far past the reached size the pop swells, as a share of it.
    static constexpr float kPopBump = 0.2f;
    static constexpr float kBreathSeconds = 1.8f;
    static constexpr float kBreathDepth = 0.06f;
    static constexpr float kWarningSeconds = 0.6f;
    static constexpr float kAppearSeconds = 0.2f;
    // Between one point's pop-in and the next's, and the longest the whole stagger may take.
    static constexpr float kAppearStagger = 0.04f;
    static constexpr float kAppearAtMost = 0.6f;

    void visitRefs(plat::RefVisitor& v) override { v(level); }

protected:
    void onLateStep() override;

private:
    // Seconds since a point was reached, or since the stroke that missed it failed; negative
    // while it is not.
    struct PointTimes {
        float reached = -1.0f;
        float warned = -1.0f;
    };

    // The radius and colour of point `index` of `count` from its times and the level's age.
    void shape(std::size_t index, std::size_t count, const PointTimes& times, float& outRadius,
               plat::Color& outColor) const;
    static float advanced(float since, float seconds, float until);

    std::vector<PointTimes> times_;
    float age_ = 0.0f;
    int missesSeen_ = 0;
};

} // namespace Kyrron
