/*
 * Reads on first use; a failed read stores nothing, so later calls retry.
 */
#include "game/LevelTemplateFile.h"

namespace Kyrron {

const plat::SceneObject& LevelTemplateFile::root() const {
    if (!read_) {
        read_.emplace(loader_->load(file()));
    }
    return *read_->root;
}

} // namespace Kyrron
