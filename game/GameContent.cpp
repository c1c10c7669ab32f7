#include "game/GameContent.h"

namespace Kyrron {

GameContent GameContent::load(plat::AssetStore& store, plat::TextureCache* textures) {
    auto& levels = store.getOrAdd<LevelContainerData>("levels/catalogue");
    levels.load(store.contentDir() / "levels" / "catalogue.json", LevelTemplateLoader({store, textures}));
    return GameContent{
        store,
        levels,
        store.getOrAdd<plat::ObservableInt>(LevelTemplateLoader::kCurrentUnlockLevel),
        store.getOrAdd<plat::ObservableInt>(LevelTemplateLoader::kCurrentChooseLevel),
        store.getOrAdd<plat::GameSignal>(LevelTemplateLoader::kEndGameEvent),
        store.getOrAdd<plat::GameSignal>(LevelTemplateLoader::kShowGuideEvent),
        store.getOrAdd<plat::GameSignal>(LevelTemplateLoader::kForcePassLevel),
        store.load<CelebrationData>(CelebrationData::kAssetName),
    };
}

} // namespace Kyrron
