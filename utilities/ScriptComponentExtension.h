#pragma once
// Components of the loaded scenes, inactive ones included, and a cached list of all of them that
// is built on first use and thrown away when the scene changes.
#include "platform/engine/Component.h"
#include "platform/engine/Ref.h"
#include "platform/engine/World.h"

#include <optional>
#include <vector>

class ScriptComponentExtension {
public:
    // Scene by scene (the active one, then the persistent one), each root in order with its
    // descendants depth first. Pointers are good for the current frame.
    template <class T> static std::vector<T*> FindObjectsOfTypeAll() {
        // A static lookup with no object of its own to ask: the run's world.
        return plat::World::current().findAll<T>(true);
    }

    // Every component, scanned on the first read after start-up or changeScene(). Entries of
    // components destroyed since then read empty; the list returned lasts until changeScene().
    static const std::vector<plat::Ref<plat::Component>>& Monos();
    static void changeScene();

private:
    static std::optional<std::vector<plat::Ref<plat::Component>>> listMono;
};
