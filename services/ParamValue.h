#pragma once
// One item of an analytics event's flat parameter list (names and values alternate), kept with
// its own type so that it reaches the analytics service as the text the game's platform gives it.
#include "platform/analytics/AnalyticsParameter.h"

#include <string>
#include <variant>
#include <vector>

namespace Vyn {

class ParamValue {
public:
    ParamValue(const char* text) : value_(std::string(text)) {}
    ParamValue(std::string text) : value_(std::move(text)) {}
    ParamValue(int number) : value_(number) {}
    ParamValue(long long number) : value_(number) {}
    ParamValue(float number) : value_(number) {}
    ParamValue(double number) : value_(number) {}
    ParamValue(bool flag) : value_(flag) {}

    // Integers in decimal, "True"/"False", floating-point numbers as the shortest text that
    // reads back to the same value (exponent form from 1E+15 and below 1E-04, as "1E-05").
    std::string ToString() const;

private:
    std::variant<std::string, int, long long, float, double, bool> value_;
};

// Pairs up a flat list: item i names a parameter, item i + 1 is its value; a name without a
// value gets the empty text.
std::vector<plat::AnalyticsParameter> toAnalyticsParameters(const std::vector<ParamValue>& items);

} // namespace Vyn
