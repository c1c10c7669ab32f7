#include "utilities/FloatChars.h"

#include <fast_float/fast_float.h>
#include <fmt/format.h>

#include <cctype>
#include <cmath>
#include <cstdlib>
#include <string_view>

template <std::floating_point T>
std::from_chars_result FloatChars::parse(const char* first, const char* last, T& value) {
    T parsed{};
    const auto result = fast_float::from_chars(first, last, parsed);
    // Returning here leaves the caller's value untouched, as parsed is a local.
    if (result.ec != std::errc{}) {
        return {result.ptr, result.ec};
    }
    // fast_float rounds an overflow to infinity where <charconv> reports it; only a spelled-out
    // "inf" starts with a letter.
    const char* start = first != last && *first == '-' ? first + 1 : first;
    // For "1e999" the first character is a digit, so the infinity is an overflow; "-inf" reaches
    // 'i' after the sign and is accepted.
    if (std::isinf(parsed) && std::isalpha(static_cast<unsigned char>(*start)) == 0) {
        return {result.ptr, std::errc::result_out_of_range};
    }
    value = parsed;
    return {result.ptr, std::errc{}};
}

template <std::floating_point T> std::string FloatChars::shortestText(T value) {
    return fmt::format("{}", value);
}

double FloatChars::widened(float value) {
    const std::string text = shortestText(value);
    double exact = value;
    parse(text.data(), text.data() + text.size(), exact);
    return exact;
}

// Traced for 0.0012: the point is at index 1, so the exponent starts at 0, three leading zeros
// lower it to -3, and the digits are "12". For "1e+20" the written exponent 20 is kept, as one
// digit stands before the point.
template <std::floating_point T> FloatChars::Decimal FloatChars::shortest(T value) {
    const std::string text = shortestText(value);
    std::string_view rest(text);
    Decimal decimal;
    decimal.negative = rest.front() == '-';
    rest.remove_prefix(decimal.negative ? 1 : 0);
    const std::size_t ePos = rest.find('e');
    int exponent = ePos == std::string_view::npos ? 0 : std::atoi(std::string(rest.substr(ePos + 1)).c_str());
    const std::string_view mantissa = rest.substr(0, ePos);
    const std::size_t point = std::min(mantissa.find('.'), mantissa.size());
    // The place of the first digit before the point is point - 1; every leading zero moves it down.
    exponent += static_cast<int>(point) - 1;
    for (char c : mantissa) {
        if (c == '.') {
            continue;
        }
        if (c == '0' && decimal.digits.empty()) {
            --exponent;
            continue;
        }
        decimal.digits += c;
    }
    while (decimal.digits.size() > 1 && decimal.digits.back() == '0') {
        decimal.digits.pop_back();
    }
    // Zero has only skipped digits, so its lowered exponent is discarded; the sign of "-0"
    // survives.
    if (decimal.digits.empty()) {
        return {decimal.negative, "0", 0};
    }
    decimal.exponent = exponent;
    return decimal;
}

template std::from_chars_result FloatChars::parse(const char*, const char*, float&);
template std::from_chars_result FloatChars::parse(const char*, const char*, double&);
template std::string FloatChars::shortestText(float);
template std::string FloatChars::shortestText(double);
template FloatChars::Decimal FloatChars::shortest(float);
template FloatChars::Decimal FloatChars::shortest(double);
