#include "utilities/objExtend.h"

#include "utilities/Culture.h"
#include "utilities/FormatError.h"
#include "utilities/NumberText.h"
#include "utilities/StringUtils.h"

#include <fmt/format.h>
#include <gmpxx.h>

#include <algorithm>
#include <array>
#include <cstdlib>

namespace {

struct OneLetterUnit {
    char letter;
    std::string_view zeros;
};
constexpr std::array<OneLetterUnit, 4> kOneLetterUnits = {
    {{'K', "000"}, {'M', "000000"}, {'B', "000000000"}, {'T', "000000000000"}}};
// The second letter of the two-letter units: "aa" is 10^15, each next letter 1000 times more.
constexpr std::string_view kUnitLetters = "abcdefghijklmnopqrst";
constexpr std::size_t kFirstTwoLetterGroups = 5;
// The longest text a unit exists for: 25 groups of three digits, the last unit being "at".
constexpr std::size_t kLongestAbbreviated = 75;
// Decimals shown with no unit, K, M, B and T.
constexpr std::array<std::size_t, 5> kDecimalsByGroups = {0, 1, 2, 2, 3};

// In one pass: replacing in place moves the rest of the text at every letter, which makes long
// text full of unit letters take time quadratic in its length.
std::string replaceAll(std::string_view s, char letter, std::string_view with) {
    std::string replaced;
    replaced.reserve(s.size() +
                     static_cast<std::size_t>(std::count(s.begin(), s.end(), letter)) * (with.size() - 1));
    for (const char c : s) {
        if (c == letter) {
            replaced += with;
        } else {
            replaced += c;
        }
    }
    return replaced;
}

// The "a" of the unit goes, twelve zeros take the place of 10^12, and each letter step after
// "a" adds three more; the second letter itself goes last.
void expandTwoLetterUnit(std::string& s) {
    if (s.size() < 2) {
        throw FormatError(fmt::format("\"{}\" has no room for a two-letter unit", s));
    }
    s.erase(s.size() - 2, 1);
    s.insert(s.size() - 1, "000000000000");
    const std::size_t letter = kUnitLetters.find(s.back());
    s.pop_back();
    const std::size_t steps = letter == std::string_view::npos ? 0 : letter + 1;
    for (std::size_t i = 0; i < steps; ++i) {
        s += "000";
    }
}

const mpz_class& powerOfTen(std::size_t exponent) {
    static const auto powers = [] {
        std::array<mpz_class, kLongestAbbreviated> table;
        mpz_class power = 1;
        for (auto& entry : table) {
            entry = power;
            power *= 10;
        }
        return table;
    }();
    return powers.at(exponent);
}

std::string_view withoutTrailingZeros(std::string_view digits) {
    const auto last = digits.find_last_not_of('0');
    return last == std::string_view::npos ? std::string_view{} : digits.substr(0, last + 1);
}

// `value` / 1000^groups, rounded half away from zero to `decimals` places, in invariant notation
// without trailing zero decimals.
std::string scaled(const mpz_class& value, std::size_t groups, std::size_t decimals, bool grouped) {
    const mpz_class& divisor = powerOfTen(3 * groups - decimals);
    mpz_class quotient;
    mpz_class remainder;
    mpz_tdiv_qr(quotient.get_mpz_t(), remainder.get_mpz_t(), mpz_class(abs(value)).get_mpz_t(),
                divisor.get_mpz_t());
    if (2 * remainder >= divisor) {
        ++quotient;
    }
    std::string digits = quotient.get_str();
    if (digits.size() <= decimals) {
        digits.insert(0, decimals + 1 - digits.size(), '0');
    }
    const std::string_view all = digits;
    const std::string_view integerPart = all.substr(0, all.size() - decimals);
    const std::string_view fraction = withoutTrailingZeros(all.substr(all.size() - decimals));
    std::string text = value < 0 && quotient != 0 ? "-" : "";
    text += grouped ? StringUtils::groupDigits(integerPart, ",") : std::string(integerPart);
    if (!fraction.empty()) {
        text += '.';
        text += fraction;
    }
    return text;
}

} // namespace

std::string objExtend::ToKMBTA(std::string_view numstr) {
    const std::string s = clearDot(numstr);
    const auto value = NumberText::bigInteger(s);
    if (!value) {
        throw FormatError(fmt::format("\"{}\" is not an integer", numstr));
    }
    const std::size_t length = s.size();
    if (length <= 3 || length > kLongestAbbreviated) {
        return value->get_str();
    }
    const std::size_t groups = (length - 1) / 3;
    if (groups < kFirstTwoLetterGroups) {
        return scaled(*value, groups, kDecimalsByGroups[groups], false) + kOneLetterUnits[groups - 1].letter;
    }
    return scaled(*value, groups, 0, true) + 'a' + kUnitLetters[groups - kFirstTwoLetterGroups];
}

std::string objExtend::clearDot(std::string_view v) {
    std::string s = StringUtils::clearWhiteSpace(v);
    // Characters after the last point; the zeros a unit stands for make room for them.
    const auto point = s.rfind('.');
    long long written = point == std::string::npos ? 0 : static_cast<long long>(s.size() - point - 1);
    bool unitFound = false;
    for (const auto& unit : kOneLetterUnits) {
        if (s.find(unit.letter) != std::string::npos) {
            s = replaceAll(s, unit.letter, unit.zeros);
            unitFound = true;
            --written;
        }
    }
    if (s.find('a') != std::string::npos) {
        expandTwoLetterUnit(s);
        unitFound = true;
        written -= 2;
    }
    // Without a unit every point is a thousands separator and nothing is displaced.
    if (unitFound && written > 0) {
        s.resize(s.size() - static_cast<std::size_t>(written));
    }
    std::erase(s, '.');
    return s;
}

std::string objExtend::toTimeHour(int v) {
    // A clock reading: whole days drop out and the seconds are ignored.
    const int minutes = v / 3600 % 24 * 60 + v / 60 % 60;
    // Nearest hundredth of an hour in integers. A whole minute never lies halfway between two
    // hundredths, so this is what rounding hours + minutes / 60 in single precision shows.
    const int hundredths = (std::abs(minutes) * 10 + 3) / 6;
    std::string text = minutes < 0 ? "-" : "";
    if (hundredths >= 100) {
        text += std::to_string(hundredths / 100);
    }
    text += Culture::current().decimalSeparator();
    const int fraction = hundredths % 100;
    text += fraction % 10 == 0 ? std::to_string(fraction / 10) : fmt::format("{:02}", fraction);
    text += 'H';
    return text;
}
