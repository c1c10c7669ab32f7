#pragma once
// The one entry point from the game to the platform services: runs their timed start-up,
// requests the banner, answers and shows rewarded videos, and sends the game's analytics events
// straight to the analytics service. Exactly one lives per run; later copies destroy themselves.
#include "platform/engine/Component.h"
#include "platform/engine/Ref.h"
#include "platform/engine/Routine.h"
#include "services/AttributionEvent.h"
#include "services/ParamValue.h"
#include "services/ShowAdsStatus.h"

#include <string>
#include <vector>

namespace Vyn {

class VynAdsManager;
class VynCloudManager;

class VynManager : public plat::Clonable<VynManager> {
public:
    static constexpr const char* kActivationMarker = "VynManager onActivated";

    // The live facade, or nullptr when there is none.
    static VynManager* Instance() { return _instance.get(); }

    plat::Routine ShowBanner();
    static bool IsRewardAdsReady(const std::string& placement);
    void LogEvent(const std::string& name, const std::vector<ParamValue>& parameters = {});
    void ShowDefaultRewardAds(ShowAdsCallback callback);
    void ShowVideoRewards(ShowAdsCallback callback, bool isCheckTime);

    void visitRefs(plat::RefVisitor& visit) override;

    plat::Ref<VynAdsManager> adsManager;
    plat::Ref<VynCloudManager> cloudManager;
    std::vector<AttributionEvent> AttributionEvents;

protected:
    void onCreated() override;
    void onActivated() override;
    void onFirstFrame() override;

private:
    plat::Routine CloudInit();

    static inline plat::Ref<VynManager> _instance;
};

} // namespace Vyn
