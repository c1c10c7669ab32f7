#include "services/TimeExtension.h"

#include "platform/engine/DebugLog.h"
#include "platform/engine/World.h"
#include "platform/web/WebClient.h"
#include "services/TimeServiceSettings.h"

#include <optional>

namespace Vyn {

namespace {

// The service layer installs the settings; a world without it (a test's) asks the default host.
TimeServiceSettings settingsOf(plat::World& world) {
    const TimeServiceSettings* installed = world.ifInstalled<TimeServiceSettings>();
    return installed != nullptr ? *installed : TimeServiceSettings{};
}

} // namespace

plat::Routine TimeExtension::GetNetTime(Result pResult) {
    // A static routine, started by whoever wants the time: it has no object to ask.
    plat::World& world = plat::World::current();
    const TimeServiceSettings settings = settingsOf(world);
    // Declared before the client, so the client (and its worker) is gone before the slot it fills.
    std::optional<plat::WebResponse> answer;
    plat::WebClient client(plat::WebClientSettings{settings.caFile});
    // The host is a deployment setting and stays out of the log.
    plat::logLine("https://<time service>" + std::string(kTimePath));
    plat::WebRequest request{"https://" + settings.host + std::string(kTimePath),
                             {{"Content-Type", "applicatopn/json"}},
                             kTimeoutSeconds,
                             kMaxAnswerBytes};
    client.getAsync(std::move(request), world.mainThread(),
                    [&answer](const plat::WebResponse& response) { answer = response; });
    while (!answer) {
        co_await plat::nextFrame();
    }
    if (!answer->ok) {
        pResult("", answer->error);
    } else {
        pResult(answer->body, "");
    }
}

DateTime TimeExtension::UnixTimeStampToDateTime(double unixTimeStamp) {
    return DateTime::fromUnixSeconds(unixTimeStamp);
}

} // namespace Vyn
