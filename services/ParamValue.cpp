#include "services/ParamValue.h"

#include "utilities/FloatChars.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <string_view>

namespace Vyn {

namespace {

// Shortest round-trip digits, laid out the way the game's platform writes a number by default:
// fixed notation unless the decimal exponent reaches the type's precision (15 significant digits
// for double, 7 for float, or more when the shortest text needs them) or falls below -4; the
// exponent form is "d.dddE+XX" with at least two exponent digits.
template <class F> std::string shortestText(F number, int precision) {
    if (std::isnan(number)) {
        return "NaN";
    }
    if (std::isinf(number)) {
        return number > 0 ? "Infinity" : "-Infinity";
    }
    const auto [negative, digits, exponent] = FloatChars::shortest(number);
    const int digitCount = static_cast<int>(digits.size());

    std::string out = negative ? "-" : "";
    if (exponent + 1 > std::max(digitCount, precision) || exponent < -4) {
        out += digits.front();
        if (digitCount > 1) {
            out += '.';
            out += digits.substr(1);
        }
        const int magnitude = std::abs(exponent);
        out += exponent < 0 ? "E-" : "E+";
        out += (magnitude < 10 ? "0" : "") + std::to_string(magnitude);
    } else if (exponent < 0) {
        out += "0." + std::string(static_cast<std::size_t>(-exponent) - 1, '0') + digits;
    } else if (exponent + 1 >= digitCount) {
        out += digits + std::string(static_cast<std::size_t>(exponent) + 1 - digits.size(), '0');
    } else {
        out += digits.substr(0, static_cast<std::size_t>(exponent) + 1) + "." +
               digits.substr(static_cast<std::size_t>(exponent) + 1);
    }
    return out;
}

struct TextOf {
    std::string operator()(const std::string& text) const { return text; }
    std::string operator()(long long number) const { return std::to_string(number); }
    std::string operator()(unsigned long long number) const { return std::to_string(number); }
    std::string operator()(float number) const { return shortestText(number, 7); }
    std::string operator()(double number) const { return shortestText(number, 15); }
    std::string operator()(bool flag) const { return flag ? "True" : "False"; }
};

} // namespace

std::string ParamValue::ToString() const {
    return std::visit(TextOf{}, value_);
}

std::vector<plat::AnalyticsParameter> toAnalyticsParameters(const std::vector<ParamValue>& items) {
    std::vector<plat::AnalyticsParameter> parameters;
    for (std::size_t i = 0; i < items.size(); i += 2) {
        parameters.push_back({items[i].ToString(), i + 1 < items.size() ? items[i + 1].ToString() : ""});
    }
    return parameters;
}

} // namespace Vyn
