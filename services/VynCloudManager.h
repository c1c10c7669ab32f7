#pragma once
// The bridge to the analytics and remote-configuration service: checks its dependencies, registers
// the remote defaults, fetches twice and activates, reads remote values, and sends events through a
// routine that drops them until the dependency check has reported the service usable.
#include "platform/analytics/AnalyticsService.h"
#include "platform/engine/Component.h"
#include "platform/engine/MainThreadQueue.h"
#include "platform/engine/Ref.h"
#include "platform/engine/Routine.h"
#include "services/ParamValue.h"
#include "services/SharedFlag.h"

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

namespace Vyn {

class VynCloudManager : public plat::Clonable<VynCloudManager> {
public:
    static constexpr std::int32_t kTimeDelayRewardAds = 300;

    // The live instance, or nullptr before one was created.
    static VynCloudManager* Instance() { return _instance.get(); }

    plat::Routine CloudInit();
    plat::Task<plat::FetchInfo> FetchDataAsync();
    void FetchComplete();

    // Remote values answer the registered defaults from the first frame, before the service
    // holds them; fetched values replace them once activated.
    std::string GetStringValue(const std::string& key);
    // GetStringValue without an instance: what readers that are no part of this manager see.
    static std::string RemoteText(const std::string& key);
    std::int32_t GetIntValue(const std::string& key);
    float GetFloatValue(const std::string& key);

    std::int32_t GetLevelEnableDailyLogin() const { return levelEnableDailyLogin; }
    std::int32_t GetStepDisplayAds() const { return stepDisplayAds; }
    std::int32_t GetLevelEnableInterstitial() const { return levelEnableInterstitial; }
    std::int32_t GetLevelEnableVoteApp() const { return levelEnableVoteApp; }
    bool GetIsVoteApp() const { return isVoteApp; }
    std::int32_t GetTimeDelayRewardAds() const { return timeDelayRewardAds; }
    std::int32_t GetTimeDelayIntersitalAds() const { return timeDelayIntersitalAds; }
    std::int32_t GetDefaultMaxTimeLoadInterstitialAds() const { return defaultMaxTimeLoadInterstitial; }
    std::int32_t GetDefaultTimeDelayLoadInterstitial() const { return defaultTimeDelayLoadInterstitial; }

    // Returns at once; the event routine runs on this component's scheduler.
    void LogEvent(const std::string& name, const std::vector<ParamValue>& parameters = {});

    static inline bool FetchDataSuccess = false;
    std::int32_t indexFecth = 0;
    // Written by the dependency check's continuation on whatever thread completes it.
    SharedFlag inited;

protected:
    void onCreated() override;

private:
    // What the dependency check's continuation needs, copied so that it never touches the
    // component from another thread.
    struct Link {
        std::shared_ptr<std::atomic<bool>> inited;
        plat::AnalyticsService& analytics;
        plat::MainThreadQueue& mainThread;
        plat::Ref<VynCloudManager> self;
    };

    static void dependencyCheckDone(const Link& link, plat::DependencyStatus status);
    static plat::Task<plat::FetchInfo> fetchRemote(const std::optional<Link>& link);
    // Empty in a world set up without the SDK.
    std::optional<Link> link();
    plat::Routine ELogEvent(std::string name, std::vector<ParamValue> parameters);

    static inline plat::Ref<VynCloudManager> _instance;

    std::int32_t levelEnableDailyLogin = 3;
    std::int32_t stepDisplayAds = 1;
    std::int32_t levelEnableInterstitial = 1;
    std::int32_t levelEnableVoteApp = 1;
    bool isVoteApp = false;
    std::int32_t timeDelayRewardAds = kTimeDelayRewardAds;
    std::int32_t timeDelayIntersitalAds = 90;
    std::int32_t defaultMaxTimeLoadInterstitial = 75;
    std::int32_t defaultTimeDelayLoadInterstitial = 15;
};

} // namespace Vyn
