#pragma once
// One item of an analytics event's flat parameter list (names and values alternate), kept with
// its own type so that it reaches the analytics service as the text the game's platform gives it.
#include "platform/analytics/AnalyticsParameter.h"

#include <concepts>
#include <string>
#include <string_view>
#include <type_traits>
#include <variant>
#include <vector>

namespace Vyn {

class ParamValue {
public:
    ParamValue(const char* text) : value_(std::string(text)) {}
    ParamValue(std::string text) : value_(std::move(text)) {}
    ParamValue(std::string_view text) : value_(std::string(text)) {}
    // Every integer type but bool and char (a char would read as its code).
    template <std::integral Integer>
    requires(!std::same_as<Integer, bool> && !std::same_as<Integer, char>) ParamValue(Integer number) {
        if constexpr (std::is_signed_v<Integer>) {
            value_ = static_cast<long long>(number);
        } else {
            value_ = static_cast<unsigned long long>(number);
        }
    }
    ParamValue(float number) : value_(number) {}
    ParamValue(double number) : value_(number) {}
    ParamValue(bool flag) : value_(flag) {}

    // Integers in decimal, "True"/"False", floating-point numbers as the shortest text that
    // reads back to the same value (exponent form from 1E+15 and below 1E-04, as "1E-05").
    std::string ToString() const;

private:
    std::variant<std::string, long long, unsigned long long, float, double, bool> value_;
};

// Pairs up a flat list: item i names a parameter, item i + 1 is its value; a name without a
// value gets the empty text.
std::vector<plat::AnalyticsParameter> toAnalyticsParameters(const std::vector<ParamValue>& items);

} // namespace Vyn
