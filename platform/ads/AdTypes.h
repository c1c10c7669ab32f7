#pragma once
// Values the ad network hands to its listeners and the banner's placement.
#include <string>

namespace plat {

struct AdError {
    int code = 0;
    std::string description;
};

// The reward a rewarded video grants and the placement it was shown under.
struct AdPlacement {
    std::string rewardName;
    int rewardAmount = 0;
    std::string placementName;
};

enum class BannerSize { FullWidth };
enum class BannerPosition { Top, Bottom };

} // namespace plat
