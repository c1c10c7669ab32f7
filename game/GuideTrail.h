#pragma once
// The fading line a guiding hand leaves behind its fingertip: the places it passed in the last
// `life` seconds, the older the thinner, so the eye reads the way the stroke goes. It thins out
// rather than turning see-through: the round ends of see-through pieces would show where they
// overlap.
#include "platform/render/Renderable.h"

#include <glm/vec2.hpp>

#include <vector>

namespace Kyrron {

class GuideTrail : public plat::Clonable<GuideTrail, plat::Renderable> {
public:
    float life = 0.6f;
    float thickness = 0.16f;
    plat::Color color = plat::Color::white();

    // The fingertip is at `at` when the hand has been shown `seconds`.
    void add(glm::vec2 at, float seconds);
    // Forgets the line: the hand starts over somewhere else.
    void restart();
    std::size_t size() const { return marks_.size(); }
    // 1 for a mark left now, down to 0 for one `life` seconds old.
    float strength(std::size_t index) const;

    void draw(plat::Canvas& canvas) const override;

private:
    struct Mark {
        glm::vec2 at;
        float seconds;
    };
    std::vector<Mark> marks_;
    float now_ = 0.0f;
};

} // namespace Kyrron
