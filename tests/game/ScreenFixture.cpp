#include "tests/game/ScreenFixture.h"

#include "game/GameScenes.h"
#include "game/GameScreenBuilder.h"
#include "platform/engine/PrefsStore.h"
#include "platform/social/LocalSocialNetwork.h"
#include "platform/ui/EventSystem.h"
#include "services/VynServices.h"

#include <fstream>

namespace kyrtest {

Kyrron::GUIManager& ScreenFixture::startScreen(const nlohmann::json& remote) {
    // The temporary stream closes at the end of this statement, so the file is complete before it
    // is read.
    std::ofstream(dataDir.path() / "remote.json") << remote.dump();
    world.installService(std::make_unique<plat::PrefsStore>(dataDir.path()));
    ads = &plat::LocalAdNetwork::install(world, adSettings);
    plat::LocalAnalyticsSettings settings;
    settings.remoteConfigFile = dataDir.path() / "remote.json";
    settings.eventsFile = dataDir.path() / "events.jsonl";
    analytics = &plat::LocalAnalytics::install(world, settings);
    plat::LocalSocialNetwork::install(world);
    Vyn::buildServices(world);
    startGame();
    // The start-up takes a little over 5 s; its fetches and the first ad loads end by 7 s.
    frames(7 * 60);
    return screen();
}

Kyrron::GUIManager& ScreenFixture::screen() const {
    return *const_cast<plat::World&>(world).findFirst<Kyrron::GUIManager>();
}

bool ScreenFixture::clicked(const char* control) {
    return world.require<plat::EventSystem>().click(control);
}

bool ScreenFixture::hintVisible() const {
    const plat::SceneObject* hint = screen().guideButton.get();
    return hint != nullptr && hint->activeSelf();
}

std::vector<std::string> ScreenFixture::eventNames() const {
    std::vector<std::string> names;
    for (const auto& e : analytics->events()) {
        names.push_back(e.name);
    }
    return names;
}

} // namespace kyrtest
