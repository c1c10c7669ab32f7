#pragma once
// A rewarded request with a time-out, as the ad manager's bookkeeping records it. Nothing makes
// one today: rewarded requests have no time-out, so TIME_OUT is never reported.
#include "services/ShowAdsStatus.h"

#include <string>

namespace Vyn {

struct RequestRewardAds {
    std::string placementId;
    ShowAdsCallback callback;
    float timeOut = 0.0f;
};

} // namespace Vyn
