#include "game/GameManager.h"

#include "game/LevelManager.h"
#include "platform/engine/World.h"
#include "platform/save/SaveStore.h"
#include "services/VynManager.h"

#include <algorithm>

namespace Kyrron {

namespace {

// A world without a save store (a test's) plays from level 1 and keeps nothing.
int loadSaved(plat::World& world, const char* key) {
    plat::SaveStore* store = world.ifInstalled<plat::SaveStore>();
    return store != nullptr ? store->load<int>(key, 1) : 1;
}

void save(plat::World& world, const char* key, int value) {
    if (plat::SaveStore* store = world.ifInstalled<plat::SaveStore>()) {
        store->save<int>(key, value);
    }
}

} // namespace

GameManager::GameManager(const Wiring& wiring)
    : currentUnlockLevel(wiring.currentUnlockLevel), currentChooseLevel(wiring.currentChooseLevel),
      levelContainerData(wiring.levelContainerData), startLevel(wiring.startLevel) {}

int GameManager::clampToCatalogue(int level) const {
    return std::clamp(level, 1, std::max(1, levelContainerData.count()));
}

int GameManager::nearestPlayable(int level) const {
    return std::clamp(level, 1, clampToCatalogue(currentUnlockLevel.value()));
}

void GameManager::onCreated() {
    // A saved value beyond the catalogue (a shortened one, or a hand-edited save) is brought
    // back in range here, so 1 <= chosen <= unlocked <= number of levels holds from the start.
    // The start level is unlocked for this run alone; passing it unlocks the next as any pass does.
    const int start = startLevel.value();
    startLevel.setValue(0);
    const int saved = clampToCatalogue(loadSaved(world(), "UnlockLevel"));
    currentUnlockLevel.setValue(std::max(saved, clampToCatalogue(start)));
    currentChooseLevel.setValue(nearestPlayable(start > 0 ? start : loadSaved(world(), "ChooseLevel")));
    currentChooseLevel.changed().addHandler(this, &GameManager::OnChooseLevel);
    currentUnlockLevel.changed().addHandler(this, &GameManager::OnUnlockLevel);
    InitLevel();
    // A game built without the service layer (a tool's or a test's) shows no banner.
    if (Vyn::VynManager* facade = Vyn::VynManager::Instance()) {
        facade->startRoutine(facade->ShowBanner());
    }
}

void GameManager::onDestroyed() {
    currentChooseLevel.changed().removeHandler(this, &GameManager::OnChooseLevel);
    currentUnlockLevel.changed().removeHandler(this, &GameManager::OnUnlockLevel);
}

void GameManager::InitLevel() {
    const LevelData* entry = levelContainerData.find(currentChooseLevel.value());
    if (entry == nullptr) {
        // No entry for this number: choose the nearest level that exists and is unlocked. The
        // assignment saves it and reloads through OnChooseLevel.
        const int nearest = nearestPlayable(currentChooseLevel.value());
        if (nearest != currentChooseLevel.value() && levelContainerData.find(nearest) != nullptr) {
            currentChooseLevel.setValue(nearest);
        }
        return;
    }
    const plat::SceneObject* levelTemplate = levelContainerData.templateOf(*entry);
    if (levelTemplate == nullptr) {
        // A broken template file: the catalogue has logged it and the app stops on it.
        return;
    }
    if (LevelManager* live = currentLevel.get()) {
        world().destroy(live->object());
    }
    // The level logs its start as it comes to life, and knows its entry by then.
    plat::SceneObject& instance =
        world().instantiate(*levelTemplate, nullptr, [entry](plat::SceneObject& clone) {
            if (auto* level = clone.getComponent<LevelManager>()) {
                level->levelData = entry;
            }
        });
    currentLevel = instance.getComponent<LevelManager>();
}

void GameManager::OnChooseLevel() {
    save(world(), "ChooseLevel", currentChooseLevel.value());
    InitLevel();
}

void GameManager::OnUnlockLevel() {
    save(world(), "UnlockLevel", currentUnlockLevel.value());
}

} // namespace Kyrron
