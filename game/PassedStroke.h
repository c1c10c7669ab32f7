#pragma once
// The picture of the level passed last: its target points and the stroke that passed it (none
// when it was skipped), in world units. A shared variable of the run: the level writes it as it
// is passed, the end-of-level panel draws it.
#include "platform/engine/DataAsset.h"
#include "platform/render/Color.h"

#include <glm/vec2.hpp>

#include <array>
#include <optional>
#include <vector>

namespace Kyrron {

struct PassedStroke : plat::DataAsset {
    std::vector<glm::vec2> points;
    std::vector<glm::vec2> stroke;
    // The stroke's colour in the level.
    plat::Color color;
    // Where the level has a picture that its pass reveals, its lowest and highest corner: the
    // level's own picture on the panel is that one, framed on these bounds, so the stroke is drawn
    // over the figure in its place.
    std::optional<std::array<glm::vec2, 2>> pictureBounds;
};

} // namespace Kyrron
