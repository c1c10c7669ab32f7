/*
 * Scans text into a normalised form first and converts it afterwards. Integers become a sign and a
 * digit view, which serve both the fixed-width and the big integer readers; reals become plain
 * notation without culture marks, which FloatChars can parse. The scanners consume a shrinking
 * view from the front, and text left over at the end makes the whole input not a number. Signs are
 * kept apart and applied last.
 */
#include "utilities/NumberText.h"

#include "utilities/FloatChars.h"

#include <algorithm>
#include <charconv>
#include <limits>
#include <string>
#include <type_traits>

namespace {

using Status = NumberText::Status;

constexpr std::string_view kWhiteSpace = " \t\n\v\f\r";
constexpr std::string_view kDigits = "0123456789";

bool isDigit(char c) {
    return c >= '0' && c <= '9';
}

std::string_view trimWhiteSpace(std::string_view text) {
    const auto first = text.find_first_not_of(kWhiteSpace);
    if (first == std::string_view::npos) {
        return {};
    }
    // A non-space character exists at this point, so the backward search cannot fail.
    return text.substr(first, text.find_last_not_of(kWhiteSpace) - first + 1);
}

bool take(std::string_view& rest, std::string_view token) {
    // An empty token must not match: a culture without digit grouping would otherwise keep
    // appendIntegerPart looping forever.
    if (token.empty() || !rest.starts_with(token)) {
        return false;
    }
    rest.remove_prefix(token.size());
    return true;
}

// True for a leading "-"; a leading "+" is dropped as well.
bool takeSign(std::string_view& rest) {
    if (take(rest, "-")) {
        return true;
    }
    take(rest, "+");
    return false;
}

std::string_view takeDigits(std::string_view& rest) {
    std::size_t count = 0;
    while (count < rest.size() && isDigit(rest[count])) {
        ++count;
    }
    const std::string_view digits = rest.substr(0, count);
    rest.remove_prefix(count);
    return digits;
}

// The digits are a view into the scanned text and are valid only as long as that text is.
struct IntegerDigits {
    bool negative;
    std::string_view digits;
};

std::optional<IntegerDigits> scanInteger(std::string_view text) {
    std::string_view rest = trimWhiteSpace(text);
    const bool negative = takeSign(rest);
    const std::string_view digits = takeDigits(rest);
    // Rejects "", "-", "- 5" and "12a": digits must follow the sign directly and run to the end of
    // the trimmed text.
    if (digits.empty() || !rest.empty()) {
        return std::nullopt;
    }
    return IntegerDigits{negative, digits};
}

// The number in the notation FloatChars::parse reads: digits, ".", digits, "e", exponent.
struct PlainReal {
    std::string text;
    bool negative = false;
    // Decimal exponent of the first significant digit; 0 when every digit is 0.
    long long leadExponent = 0;
    long long exponent = 0;
};

void appendIntegerPart(std::string_view& rest, const std::string& groupSeparator, PlainReal& real) {
    for (;;) {
        const std::string_view digits = takeDigits(rest);
        real.text += digits;
        // A separator is accepted only after a digit, so ",5" stops here. Group sizes are not
        // checked: "1,2,34" gives "1234".
        if (real.text.empty() || !take(rest, groupSeparator)) {
            return;
        }
    }
}

// Saturates far beyond any exponent a double can show, so that the sums below cannot overflow.
long long exponentValue(std::string_view digits, bool negative) {
    constexpr long long kFar = 1LL << 40;
    long long value = kFar;
    const auto result = std::from_chars(digits.data(), digits.data() + digits.size(), value);
    // from_chars leaves value unchanged on overflow, and the explicit limit also caps large
    // exponents that do fit.
    if (result.ec != std::errc{} || value > kFar) {
        value = kFar;
    }
    return negative ? -value : value;
}

void appendExponent(std::string_view& rest, PlainReal& real) {
    // Works on a copy and commits it to rest only once exponent digits are found. For "5e" the "e"
    // therefore stays in rest, and scanReal refuses the text.
    std::string_view attempt = rest;
    if (!take(attempt, "e") && !take(attempt, "E")) {
        return;
    }
    const bool negative = takeSign(attempt);
    const std::string_view digits = takeDigits(attempt);
    if (digits.empty()) {
        return; // an "e" without digits is not an exponent, and so not part of the number
    }
    real.text += negative ? "e-" : "e";
    real.text += digits;
    real.exponent = exponentValue(digits, negative);
    rest = attempt;
}

long long leadExponentOf(std::string_view mantissa) {
    const std::size_t point = std::min(mantissa.find('.'), mantissa.size());
    const std::size_t lead = mantissa.find_first_of("123456789");
    if (lead == std::string_view::npos) {
        return 0;
    }
    // The digit just before the point has place 0 and the one just after it -1, hence the extra
    // step on the left: "12.5" gives 2 - 0 - 1 = 1, and "0.05" gives 1 - 3 = -2.
    const auto distance = static_cast<long long>(point) - static_cast<long long>(lead);
    return lead < point ? distance - 1 : distance;
}

std::optional<PlainReal> scanReal(std::string_view text, const Culture& culture) {
    std::string_view rest = trimWhiteSpace(text);
    PlainReal real;
    real.negative = takeSign(rest);
    appendIntegerPart(rest, culture.groupSeparator(), real);
    if (take(rest, culture.decimalSeparator())) {
        real.text += '.';
        real.text += takeDigits(rest);
    }
    // Either side of the point may be empty, as in "5." or ".5", but not both.
    if (real.text.find_first_of(kDigits) == std::string::npos) {
        return std::nullopt;
    }
    // Has to come before appendExponent, whose digits would otherwise be searched along with the
    // mantissa.
    real.leadExponent = leadExponentOf(real.text);
    appendExponent(rest, real);
    if (!rest.empty()) {
        return std::nullopt;
    }
    return real;
}

} // namespace

template <std::integral T> NumberText::Parsed<T> NumberText::integer(std::string_view text) {
    const auto scanned = scanInteger(text);
    if (!scanned) {
        return {Status::NotANumber, 0};
    }
    std::uint64_t magnitude = 0;
    const std::string_view digits = scanned->digits;
    if (std::from_chars(digits.data(), digits.data() + digits.size(), magnitude).ec != std::errc{}) {
        return {Status::OutOfRange, 0};
    }
    using Unsigned = std::make_unsigned_t<T>;
    const auto largest = static_cast<std::uint64_t>(std::numeric_limits<T>::max());
    // A negative signed value reaches one further than a positive one: for std::int32_t the limits
    // are 2147483648 and 2147483647. For an unsigned type only zero may carry a minus.
    const std::uint64_t limit = !scanned->negative ? largest : std::is_signed_v<T> ? largest + 1 : 0;
    if (magnitude > limit) {
        return {Status::OutOfRange, 0};
    }
    const auto bits = static_cast<Unsigned>(magnitude);
    // Negating in the unsigned type avoids signed overflow for the lowest value, whose magnitude
    // has no positive counterpart in T.
    return {Status::Ok, static_cast<T>(scanned->negative ? static_cast<Unsigned>(Unsigned{0} - bits) : bits)};
}

std::optional<mpz_class> NumberText::bigInteger(std::string_view text) {
    const auto scanned = scanInteger(text);
    if (!scanned) {
        return std::nullopt;
    }
    // The explicit base keeps leading zeros decimal, so "010" is ten and not octal eight.
    mpz_class value(std::string(scanned->digits), 10);
    if (scanned->negative) {
        value = -value;
    }
    return value;
}

template <std::floating_point T>
NumberText::Parsed<T> NumberText::real(std::string_view text, const Culture& culture) {
    const auto scanned = scanReal(text, culture);
    if (!scanned) {
        return {Status::NotANumber, 0};
    }
    T magnitude = 0;
    const std::string& plain = scanned->text;
    const auto result = FloatChars::parse(plain.data(), plain.data() + plain.size(), magnitude);
    // Out of range is either too large for T or too small to tell from zero: the place of the
    // first significant digit says which.
    if (result.ec == std::errc::result_out_of_range && scanned->leadExponent + scanned->exponent > 0) {
        return {Status::OutOfRange, 0};
    }
    // Negating afterwards keeps the sign of zero, so "-0" reads as negative zero.
    return {Status::Ok, scanned->negative ? -magnitude : magnitude};
}

// The template bodies are visible only here, so another number type needs its own instantiation in
// this list to link.
template NumberText::Parsed<std::int32_t> NumberText::integer<std::int32_t>(std::string_view);
template NumberText::Parsed<std::int64_t> NumberText::integer<std::int64_t>(std::string_view);
template NumberText::Parsed<std::uint64_t> NumberText::integer<std::uint64_t>(std::string_view);
template NumberText::Parsed<float> NumberText::real<float>(std::string_view, const Culture&);
template NumberText::Parsed<double> NumberText::real<double>(std::string_view, const Culture&);
