#pragma once
// One entry of the level catalogue: the level's number, its picture and its template.
#include "game/LevelTemplateRef.h"

#include <string>

namespace Kyrron {

struct LevelData {
    int level = 0;
    // Content path of the level's picture (shown on the level-complete screen and in the list).
    std::string icon;
    // Owned by the catalogue (read when first used); its root carries one LevelManager.
    LevelTemplateRef levelTemplate;

    std::string LevelLabel() const { return "Level " + std::to_string(level); }
};

} // namespace Kyrron
