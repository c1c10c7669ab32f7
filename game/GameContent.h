#pragma once
// Everything the game scenes are assembled from: the level catalogue and the shared
// variables and signals, all owned by the asset store of the run (which outlives the world).
#include "game/CelebrationData.h"
#include "game/LevelContainerData.h"
#include "platform/engine/AssetStore.h"
#include "platform/vars/GameSignal.h"
#include "platform/vars/ObservableInt.h"

namespace plat {
class TextureCache;
}

namespace Kyrron {

struct GameContent {
    plat::AssetStore& store;
    LevelContainerData& levels;
    plat::ObservableInt& currentUnlockLevel;
    plat::ObservableInt& currentChooseLevel;
    plat::GameSignal& endGameEvent;
    plat::GameSignal& showGuideEvent;
    plat::GameSignal& forcePassLevel;
    const CelebrationData& celebration;

    // Reads the catalogue, every level template and the celebration; throws plat::ContentError
    // naming the broken file and entry.
    static GameContent load(plat::AssetStore& store, plat::TextureCache* textures);
};

} // namespace Kyrron
