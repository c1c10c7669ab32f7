/*
 * The latest copy created becomes Instance() and outlives scene changes.
 */
#include "services/VynAttribution.h"

#include "platform/engine/SceneObject.h"

namespace Vyn {

void VynAttribution::onCreated() {
    _instance = this;
    object().keepAcrossScenes();
}

} // namespace Vyn
