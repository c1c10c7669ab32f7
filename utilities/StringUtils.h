#pragma once
// Text to numbers and back for counters and remote values: parses in the current culture,
// digit grouping with dots, short money text, space editing and composite formatting.
// The erroring parses raise FormatError for text that is not a number of their kind and
// OverflowError for a number outside their type's range.
#include <fmt/core.h>
#include <gmpxx.h>

#include <cstdint>
#include <string>
#include <string_view>

class StringUtils {
public:
    // 0 for text that is not a 32-bit integer, an overflowing one included.
    static int toInt(std::string_view v);
    static int convertToInt(std::string_view v);
    // Expands abbreviated or dot-grouped text first (objExtend::clearDot).
    static int convertStringDotToInt(std::string_view v);
    static std::int64_t toLong(std::string_view v);
    static std::int64_t convertToLong(std::string_view v);
    static std::uint64_t toULong(std::string_view v);
    // The current culture's decimal and group separators, and an exponent, are accepted.
    static float toFloat(std::string_view v);
    static double toDouble(std::string_view v);
    // Expands abbreviated or dot-grouped text first (objExtend::clearDot).
    static mpz_class toBigInt(std::string_view v);
    static std::string toString(const mpz_class& v);

    // A "." between every three digits counted from the right: 1234567 -> 1.234.567.
    static std::string convertMoneyAndAddDot(int i);
    static std::string convertMoneyAndAddDot(std::int64_t i);
    static std::string addDotMoney(std::int64_t i);
    // `separator` between every three digits of the number text, counted from the right; a
    // leading minus sign stays in front.
    static std::string groupDigits(std::string_view number, std::string_view separator);
    // K, M or B with up to two decimals, cut rather than rounded; dot-grouped below 10000 and in
    // plain digits from 10^12 on.
    static std::string convertMoneyAndAddText(std::int64_t i);

    // Only U+0020 counts as a space here; tabs and other white space stay.
    static std::string clearWhiteSpace(std::string_view s);
    // A space after every `pCount` characters; the text is returned as it is for a count below 1.
    static std::string insertWhiteSpaceEvery(std::string_view s, int pCount);
    static bool isHaveWhiteSpace(std::string_view s);
    static bool startWithNumberic(std::string_view s);

    // Composite formatting: {0}, {1}, ... stand for the arguments by position; what may follow
    // a colon inside the braces is {fmt}'s syntax. Malformed format text raises FormatError.
    template <class... Args>
    static std::string FormartString(std::string_view format, const Args&... objects) {
        return formatWith(format, fmt::make_format_args(objects...));
    }
    static std::string FormartString1(std::string_view format, int index);

private:
    static std::string formatWith(std::string_view format, fmt::format_args args);
};
