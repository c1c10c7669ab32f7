#pragma once
// Everything the game scenes are assembled from: the level catalogue, the audio catalogue and
// the shared variables and signals, all owned by the asset store of the run (which outlives the
// world).
#include "audio/AudioDatabase.h"
#include "game/CelebrationData.h"
#include "game/LayoutTable.h"
#include "game/LevelContainerData.h"
#include "platform/engine/AssetStore.h"
#include "platform/vars/GameSignal.h"
#include "platform/vars/ObservableInt.h"
#include "platform/vars/SharedBool.h"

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
    // Where the game screen's elements go.
    const LayoutTable& gameScreen;
    Vyn::Audio::AudioDatabase& audio;
    // The sound manager's switches, each its one value: the settings toggles show and flip them.
    plat::SharedBool& sfx;
    plat::SharedBool& music;
    plat::SharedBool& vibrate;

    // Reads the catalogue's index, the celebration, the game screen's layout and the audio catalogue
    // with its sound files; throws plat::ContentError naming the broken file and entry. A level's
    // template is read when the level is first needed (the linter and the tests read them all).
    static GameContent load(plat::AssetStore& store, plat::TextureCache* textures);
};

} // namespace Kyrron
