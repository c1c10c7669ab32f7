#pragma once
// The outcome handed to an advertisement request's result callback.
#include <cstdint>
#include <functional>

namespace Vyn {

enum class ShowAdsStatus : std::int32_t { SUCCESS = 0, SKIPPED = 1, TIME_OUT = 2 };

using ShowAdsCallback = std::function<void(ShowAdsStatus)>;

} // namespace Vyn
