/*
 * Gathers what the game scenes need from the asset store into one bundle of references. The level
 * index is filled first; the braced list then runs from top to bottom, through variables, signals,
 * celebration, layout, audio and switches. A copy of the bundle still points to the same stored
 * objects.
 */
#include "game/GameContent.h"

#include "game/GameScreenBuilder.h"
#include "platform/audio/ClipLibrary.h"

namespace Kyrron {

namespace {

Vyn::Audio::AudioDatabase& loadAudio(plat::AssetStore& store) {
    constexpr const char* kCatalogue = "audio/catalogue";
    auto& audio = store.load<Vyn::Audio::AudioDatabase>(kCatalogue);
    plat::ClipLibrary clips(store.contentDir());
    // The store's name for the catalogue has no extension, so the file's path is put together
    // here: "audio/catalogue" becomes "audio/catalogue.json" under the content directory.
    audio.openClips(clips, (store.contentDir() / (std::string(kCatalogue) + ".json")).string());
    return audio;
}

} // namespace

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
        GameScreenBuilder::loadLayout(store),
        loadAudio(store),
        store.getOrAdd<plat::SharedBool>("sfx"),
        store.getOrAdd<plat::SharedBool>("music"),
        store.getOrAdd<plat::SharedBool>("vibrate"),
    };
}

} // namespace Kyrron
