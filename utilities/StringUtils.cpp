/*
 * Converts text to numbers and numbers to display text. The parses hand the reading to NumberText,
 * and all but toInt turn a failed status into an exception. Money text is built by groupDigits for
 * small amounts and by repeated division by 1000 for larger ones.
 */
#include "utilities/StringUtils.h"

#include "utilities/Culture.h"
#include "utilities/FormatError.h"
#include "utilities/NumberText.h"
#include "utilities/OverflowError.h"
#include "utilities/objExtend.h"

#include <fmt/format.h>

#include <array>

namespace {

// Lets a value out after both failure states are ruled out. The kind is placed straight after "is
// not" or "the range of", so it must carry its own article.
template <class T>
T valueOrThrow(const NumberText::Parsed<T>& parsed, std::string_view text, std::string_view kind) {
    if (parsed.status == NumberText::Status::NotANumber) {
        throw FormatError(fmt::format("\"{}\" is not {}", text, kind));
    }
    if (parsed.status == NumberText::Status::OutOfRange) {
        throw OverflowError(fmt::format("\"{}\" is outside the range of {}", text, kind));
    }
    return parsed.value;
}

} // namespace

int StringUtils::toInt(std::string_view v) {
    const auto parsed = NumberText::integer<std::int32_t>(v);
    return parsed.status == NumberText::Status::Ok ? parsed.value : 0;
}

int StringUtils::convertToInt(std::string_view v) {
    return valueOrThrow(NumberText::integer<std::int32_t>(v), v, "a 32-bit integer");
}

// The text is expanded before parsing, so an error message quotes the expanded form and not the
// caller's text.
int StringUtils::convertStringDotToInt(std::string_view v) {
    return convertToInt(objExtend::clearDot(v));
}

std::int64_t StringUtils::toLong(std::string_view v) {
    return valueOrThrow(NumberText::integer<std::int64_t>(v), v, "a 64-bit integer");
}

std::int64_t StringUtils::convertToLong(std::string_view v) {
    return toLong(v);
}

std::uint64_t StringUtils::toULong(std::string_view v) {
    return valueOrThrow(NumberText::integer<std::uint64_t>(v), v, "an unsigned 64-bit integer");
}

// The result depends on the culture current at the time of the call: the same text can read
// differently under another one.
float StringUtils::toFloat(std::string_view v) {
    return valueOrThrow(NumberText::real<float>(v, Culture::current()), v, "a single-precision number");
}

double StringUtils::toDouble(std::string_view v) {
    return valueOrThrow(NumberText::real<double>(v, Culture::current()), v, "a double-precision number");
}

// No range applies to a big integer, so the sole failure raised here is FormatError, quoting the
// text as it was passed in.
mpz_class StringUtils::toBigInt(std::string_view v) {
    auto value = NumberText::bigInteger(objExtend::clearDot(v));
    if (!value) {
        throw FormatError(fmt::format("\"{}\" is not an integer", v));
    }
    // Returning the dereferenced value directly would copy the number; the move hands over its
    // storage.
    return std::move(*value);
}

std::string StringUtils::toString(const mpz_class& v) {
    return v.get_str(10);
}

std::string StringUtils::convertMoneyAndAddDot(int i) {
    return groupDigits(std::to_string(i), ".");
}

std::string StringUtils::convertMoneyAndAddDot(std::int64_t i) {
    return groupDigits(std::to_string(i), ".");
}

std::string StringUtils::addDotMoney(std::int64_t i) {
    return convertMoneyAndAddDot(i);
}

std::string StringUtils::groupDigits(std::string_view number, std::string_view separator) {
    const std::size_t signLength = number.starts_with('-') ? 1 : 0;
    const std::size_t digits = number.size() - signLength;
    std::string grouped(number.substr(0, signLength));
    grouped.reserve(number.size() + digits / 3 * separator.size());
    for (std::size_t i = 0; i < digits; ++i) {
        // Counts the digits still to come. For -1234567 there are 7 digits, so separators go in at
        // i = 1 and i = 4, giving -1.234.567. The i > 0 test stops a six-digit number from
        // starting with a separator.
        if (i > 0 && (digits - i) % 3 == 0) {
            grouped += separator;
        }
        grouped += number[signLength + i];
    }
    return grouped;
}

// Picks the unit by counting divisions by 1000. For 1234567 the first pass is too large, so level
// becomes 1; the second has dividend 1234 and quotient 1. The remainder 234 is cut to 23, and the
// result is 1.23M.
std::string StringUtils::convertMoneyAndAddText(std::int64_t i) {
    static constexpr std::array<std::string_view, 3> kUnits = {"K", "M", "B"};
    // Negative amounts of whatever size also leave here, so the loop below works on positive
    // numbers.
    if (i < 10000) {
        return addDotMoney(i);
    }
    std::int64_t quotient = i;
    std::int64_t dividend = i;
    std::size_t level = 0;
    for (;;) {
        dividend = quotient;
        quotient /= 1000;
        // The limit keeps the quotient at 999 or less: 999999 stays at level 0 and shows as
        // 999.99K, while 1000000 moves on to M.
        if (dividend <= 999999) {
            break;
        }
        ++level;
    }
    // Must come before kUnits is indexed: 10^12 reaches level 3, one past the last unit.
    if (level >= kUnits.size()) {
        return std::to_string(i);
    }
    const std::int64_t remainder = dividend - 1000 * quotient;
    std::string text = std::to_string(quotient);
    // Two decimals, cut: a remainder below 10 would show as .00 and is left out.
    if (remainder >= 10) {
        // The padding keeps the leading zero: 10050 has remainder 50 and gives 10.05K, not 10.5K.
        text += fmt::format(".{:02}", remainder / 10);
    }
    text += kUnits[level];
    return text;
}

std::string StringUtils::clearWhiteSpace(std::string_view s) {
    std::string cleared(s);
    std::erase(cleared, ' ');
    return cleared;
}

std::string StringUtils::insertWhiteSpaceEvery(std::string_view s, int pCount) {
    // Also guards the steps below: zero would divide by zero, and a negative count would become a
    // huge unsigned one.
    if (pCount < 1) {
        return std::string(s);
    }
    const auto count = static_cast<std::size_t>(pCount);
    std::string spaced;
    spaced.reserve(s.size() + s.size() / count);
    for (std::size_t i = 0; i < s.size(); ++i) {
        // A space is written just before a following character, so none ends the text: "abcdef" by
        // 2 gives "ab cd ef".
        if (i > 0 && i % count == 0) {
            spaced += ' ';
        }
        spaced += s[i];
    }
    return spaced;
}

bool StringUtils::isHaveWhiteSpace(std::string_view s) {
    return s.find(' ') != std::string_view::npos;
}

bool StringUtils::startWithNumberic(std::string_view s) {
    // The empty test must come first, as front() on an empty view is undefined. A leading minus
    // sign or dot does not count as a number.
    return !s.empty() && s.front() >= '0' && s.front() <= '9';
}

std::string StringUtils::FormartString1(std::string_view format, int index) {
    return FormartString(format, index);
}

// Translates the library's exception so that callers of FormartString handle the same FormatError
// as for parsing.
std::string StringUtils::formatWith(std::string_view format, fmt::format_args args) {
    try {
        return fmt::vformat(format, args);
    } catch (const fmt::format_error& error) {
        throw FormatError(error.what());
    }
}
