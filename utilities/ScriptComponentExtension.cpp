/*
 * Keeps one scan of the world's components until the scene changes.
 */
#include "utilities/ScriptComponentExtension.h"

// Unset means not scanned yet; a scan that found nothing is still kept.
std::optional<std::vector<plat::Ref<plat::Component>>> ScriptComponentExtension::listMono;

const std::vector<plat::Ref<plat::Component>>& ScriptComponentExtension::Monos() {
    if (!listMono) {
        const std::vector<plat::Component*> found = FindObjectsOfTypeAll<plat::Component>();
        listMono.emplace(found.begin(), found.end());
    }
    return *listMono;
}

void ScriptComponentExtension::changeScene() {
    listMono.reset();
}
