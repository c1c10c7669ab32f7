#pragma once
// One text parameter of an analytics event.
#include <string>

namespace plat {

struct AnalyticsParameter {
    std::string name;
    std::string value;

    friend bool operator==(const AnalyticsParameter&, const AnalyticsParameter&) = default;
};

} // namespace plat
