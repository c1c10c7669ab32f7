/*
 * Checks the text and number helpers of StringUtils: parsing, money formats, spaces and numbered
 * placeholders. The parsers differ in how they fail: toInt gives 0 for whatever it cannot read,
 * while the others raise FormatError for malformed text and OverflowError for a well-formed number
 * that does not fit. Parsing of real numbers depends on the current culture, so those tests set
 * one through ScopedCulture, which puts the old one back at the end of the test.
 */
#include "utilities/StringUtils.h"

#include "tests/utilities/ScopedCulture.h"
#include "utilities/FormatError.h"
#include "utilities/OverflowError.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <limits>
#include <string>
#include <utility>
#include <vector>

namespace {

// Blanks around the number, a sign and leading zeros are accepted. One step beyond either end of
// int gives 0 and neither wraps nor stops at the limit, so a result of 0 does not tell a real zero
// from a failure.
TEST(StringUtilsToInt, ReadsIntegersAndGivesZeroForAnythingElse) {
    const std::vector<std::pair<std::string, int>> cases = {
        {"7", 7},
        {" 7 ", 7},
        {"\t-42\n", -42},
        {"+5", 5},
        {"0042", 42},
        {"2147483647", std::numeric_limits<int>::max()},
        {"-2147483648", std::numeric_limits<int>::min()},
        {"2147483648", 0},
        {"-2147483649", 0},
        {"12a", 0},
        {"", 0},
        {" ", 0},
        {"-", 0},
        {"+-5", 0},
        {"- 5", 0},
        {"1 2", 0},
        {"1,000", 0},
        {"1.5", 0},
    };
    for (const auto& [input, expected] : cases) {
        EXPECT_EQ(StringUtils::toInt(input), expected) << '"' << input << '"';
    }
}

TEST(StringUtilsErroringParses, TextThatIsNotAnIntegerRaisesFormatError) {
    for (const std::string input : {"12a", "", "  ", "+", "1 2", "0x10", "1e3", "1.0", "--1"}) {
        EXPECT_THROW(StringUtils::convertToInt(input), FormatError) << '"' << input << '"';
        EXPECT_THROW(StringUtils::toLong(input), FormatError) << '"' << input << '"';
        EXPECT_THROW(StringUtils::toULong(input), FormatError) << '"' << input << '"';
    }
}

TEST(StringUtilsErroringParses, NumbersOutOfRangeRaiseOverflowError) {
    for (const std::string input : {"2147483648", "-2147483649", "99999999999999999999999"}) {
        EXPECT_THROW(StringUtils::convertToInt(input), OverflowError) << input;
    }
    for (const std::string input : {"9223372036854775808", "-9223372036854775809"}) {
        EXPECT_THROW(StringUtils::toLong(input), OverflowError) << input;
        EXPECT_THROW(StringUtils::convertToLong(input), OverflowError) << input;
    }
    // "-1" is a well-formed integer below the range of an unsigned type, so it counts as overflow
    // and not as a format error.
    for (const std::string input : {"18446744073709551616", "-1"}) {
        EXPECT_THROW(StringUtils::toULong(input), OverflowError) << input;
    }
}

TEST(StringUtilsErroringParses, ReadEveryValueOfTheirType) {
    EXPECT_EQ(StringUtils::convertToInt(" -2147483648 "), std::numeric_limits<int>::min());
    EXPECT_EQ(StringUtils::toLong("9223372036854775807"), std::numeric_limits<std::int64_t>::max());
    EXPECT_EQ(StringUtils::convertToLong("-9223372036854775808"), std::numeric_limits<std::int64_t>::min());
    EXPECT_EQ(StringUtils::toULong("18446744073709551615"), std::numeric_limits<std::uint64_t>::max());
    // The sign alone is no reason to refuse: minus zero is zero and fits.
    EXPECT_EQ(StringUtils::toULong("-0"), 0u);
}

TEST(StringUtilsConvertStringDotToInt, ExpandsBeforeParsing) {
    // The dot has two roles. With a unit it is a decimal point, so "1.5K" is 1.5 * 1000 = 1500;
    // without one it separates groups of digits.
    EXPECT_EQ(StringUtils::convertStringDotToInt("1.5K"), 1500);
    EXPECT_EQ(StringUtils::convertStringDotToInt("1.234.567"), 1234567);
    EXPECT_EQ(StringUtils::convertStringDotToInt("3M"), 3000000);
    // 3 * 1000000000 is above the int maximum of 2147483647.
    EXPECT_THROW(StringUtils::convertStringDotToInt("3B"), OverflowError);
    EXPECT_THROW(StringUtils::convertStringDotToInt("1.5x"), FormatError);
}

TEST(StringUtilsRealParses, FollowTheInvariantCulture) {
    // Must be a named variable: an unnamed temporary would restore the old culture at the end of
    // this statement, before any parsing.
    kyrtest::ScopedCulture invariant(Culture::invariant());
    // "1e-400" is too small for a double and becomes 0 without an error; a number that is too
    // large is treated differently.
    const std::vector<std::pair<std::string, double>> cases = {
        {"1.5", 1.5}, {" 2 ", 2.0},        {"-1.5e3", -1500.0},      {"2.5E-1", 0.25}, {"+.5", 0.5},
        {"5.", 5.0},  {"1,234.5", 1234.5}, {"1,234,567", 1234567.0}, {"1e-400", 0.0},
    };
    for (const auto& [input, expected] : cases) {
        EXPECT_DOUBLE_EQ(StringUtils::toDouble(input), expected) << input;
        EXPECT_FLOAT_EQ(StringUtils::toFloat(input), static_cast<float>(expected)) << input;
    }
}

TEST(StringUtilsRealParses, FollowTheCurrentCulture) {
    kyrtest::ScopedCulture comma(kyrtest::ScopedCulture::decimalComma());
    EXPECT_DOUBLE_EQ(StringUtils::toDouble("1.234,5"), 1234.5);
    EXPECT_DOUBLE_EQ(StringUtils::toDouble("1,5"), 1.5);
    // The point is this culture's group separator.
    EXPECT_DOUBLE_EQ(StringUtils::toDouble("1.5"), 15.0);
    // -0.25 * 100 = -25: the exponent applies after the comma has been read as the decimal
    // separator.
    EXPECT_FLOAT_EQ(StringUtils::toFloat("-0,25e2"), -25.0f);
}

TEST(StringUtilsRealParses, RaiseFormatErrorAndOverflowError) {
    kyrtest::ScopedCulture invariant(Culture::invariant());
    // A group separator needs a digit before it and may not follow the decimal point, which rules
    // out ",5" and "1.5,0". An exponent needs digits, and hexadecimal numbers, "inf", "nan" and a
    // type suffix are not accepted.
    for (const std::string input : {"", ".", "abc", "1e", "1e+", "1.2.3", ",5", "1.5,0", "- 1", "1 000",
                                    "0x1p3", "inf", "nan", "1.5f"}) {
        EXPECT_THROW(StringUtils::toDouble(input), FormatError) << '"' << input << '"';
        EXPECT_THROW(StringUtils::toFloat(input), FormatError) << '"' << input << '"';
    }
    EXPECT_THROW(StringUtils::toDouble("1e309"), OverflowError);
    // A small leading part does not help: -0.0001e400 is -1e396, still outside the range of a
    // double.
    EXPECT_THROW(StringUtils::toDouble("-0.0001e400"), OverflowError);
    // Fits a double but not a float, whose largest value is about 3.4e38, so toFloat has to check
    // its own range.
    EXPECT_THROW(StringUtils::toFloat("1e39"), OverflowError);
    EXPECT_FLOAT_EQ(StringUtils::toFloat("1e38"), 1e38f);
    // Here the exponent itself is too long for any built-in integer. Its sign still decides the
    // outcome: overflow when positive, 0 when negative.
    EXPECT_THROW(StringUtils::toDouble("1e99999999999999999999999"), OverflowError);
    EXPECT_DOUBLE_EQ(StringUtils::toDouble("1e-99999999999999999999999"), 0.0);
}

TEST(StringUtilsBigInt, ParsesExpandedTextOfAnySize) {
    EXPECT_EQ(StringUtils::toBigInt("123456789012345678901234567890"),
              mpz_class("123456789012345678901234567890"));
    // The unit "aa" stands for 10^15 here, so 1.5 becomes 1500000000000000.
    EXPECT_EQ(StringUtils::toBigInt("1.5aa"), mpz_class("1500000000000000"));
    EXPECT_EQ(StringUtils::toBigInt(" -5 "), -5);
    EXPECT_THROW(StringUtils::toBigInt("1 2x"), FormatError);
    EXPECT_THROW(StringUtils::toBigInt(""), FormatError);
    EXPECT_EQ(StringUtils::toString(mpz_class("-98765432109876543210")), "-98765432109876543210");
    EXPECT_EQ(StringUtils::toString(0), "0");
}

// The minus sign is not counted as a digit: -123 stays without a dot and -100000 becomes -100.000.
TEST(StringUtilsDotGrouping, PutsADotBetweenEveryThreeDigits) {
    const std::vector<std::pair<std::int64_t, std::string>> cases = {
        {0, "0"},          {100, "100"},   {1000, "1.000"},       {123456, "123.456"}, {1234567, "1.234.567"},
        {-1234, "-1.234"}, {-123, "-123"}, {-100000, "-100.000"},
    };
    for (const auto& [number, expected] : cases) {
        EXPECT_EQ(StringUtils::addDotMoney(number), expected) << number;
        EXPECT_EQ(StringUtils::convertMoneyAndAddDot(number), expected) << number;
        // All numbers in the table fit an int, so the cast keeps their value and the int overload
        // must give the same text.
        EXPECT_EQ(StringUtils::convertMoneyAndAddDot(static_cast<int>(number)), expected) << number;
    }
    // The lowest value has no positive counterpart in its type, so simply negating it to get the
    // digits would overflow. The same holds for the 64-bit case below.
    EXPECT_EQ(StringUtils::convertMoneyAndAddDot(std::numeric_limits<int>::min()), "-2.147.483.648");
    EXPECT_EQ(StringUtils::addDotMoney(std::numeric_limits<std::int64_t>::min()),
              "-9.223.372.036.854.775.808");
}

// Digits are cut and not rounded: 12345 is 12.345 thousand and gives 12.34K, and 999999 stays
// 999.99K. Decimals are dropped when both are zero, as in 10005, but 10100 keeps its last zero as
// 10.10K. Below 10000, and for the negative amount, dots group the digits; from 10^12 on the plain
// digits come back.
TEST(StringUtilsConvertMoneyAndAddText, CutsToTwoDecimalsWithAUnit) {
    const std::vector<std::pair<std::int64_t, std::string>> cases = {
        {9999, "9.999"},
        {-50000, "-50.000"},
        {10000, "10K"},
        {10005, "10K"},
        {10050, "10.05K"},
        {10100, "10.10K"},
        {12345, "12.34K"},
        {999999, "999.99K"},
        {1000000, "1M"},
        {1234567, "1.23M"},
        {999999999, "999.99M"},
        {1234567890, "1.23B"},
        {999999999999, "999.99B"},
        {1000000000000, "1000000000000"},
        {std::numeric_limits<std::int64_t>::max(), "9223372036854775807"},
    };
    for (const auto& [number, expected] : cases) {
        EXPECT_EQ(StringUtils::convertMoneyAndAddText(number), expected) << number;
    }
}

// A tab is neither removed nor reported.
TEST(StringUtilsSpaces, OnlyTheSpaceCharacterCounts) {
    EXPECT_EQ(StringUtils::clearWhiteSpace(" 1 2  3 "), "123");
    EXPECT_EQ(StringUtils::clearWhiteSpace("a\tb"), "a\tb");
    EXPECT_TRUE(StringUtils::isHaveWhiteSpace("a b"));
    EXPECT_FALSE(StringUtils::isHaveWhiteSpace("a\tb"));
    EXPECT_FALSE(StringUtils::isHaveWhiteSpace(""));
}

// A space goes between blocks and not after the last one, so "123456" in threes has no space at
// its end.
TEST(StringUtilsInsertWhiteSpaceEvery, SpacesBlocksFromTheLeft) {
    const std::vector<std::pair<std::pair<std::string, int>, std::string>> cases = {
        {{"1234567", 3}, "123 456 7"},
        {{"123456", 3}, "123 456"},
        {{"abc", 1}, "a b c"},
        {{"ab", 5}, "ab"},
        {{"", 3}, ""},
        // A count of 0 used to insert spaces for ever; below 1 nothing is inserted.
        {{"abc", 0}, "abc"},
        {{"abc", -2}, "abc"},
    };
    for (const auto& [arguments, expected] : cases) {
        EXPECT_EQ(StringUtils::insertWhiteSpaceEvery(arguments.first, arguments.second), expected)
            << arguments.first << " every " << arguments.second;
    }
}

// A sign is not a digit, so "-5" does not count as starting with a number; empty text gives false.
TEST(StringUtilsStartWithNumberic, LooksAtTheFirstCharacterOnly) {
    EXPECT_TRUE(StringUtils::startWithNumberic("5abc"));
    EXPECT_TRUE(StringUtils::startWithNumberic("0"));
    EXPECT_FALSE(StringUtils::startWithNumberic("-5"));
    EXPECT_FALSE(StringUtils::startWithNumberic("a5"));
    EXPECT_FALSE(StringUtils::startWithNumberic(""));
}

TEST(StringUtilsFormartString, ReplacesNumberedPlaceholders) {
    EXPECT_EQ(StringUtils::FormartString("{0} of {1}", 3, "ten"), "3 of ten");
    EXPECT_EQ(StringUtils::FormartString("{1}{0}{1}", 'a', std::string("b")), "bab");
    // Doubled braces are an escape for single ones, so "{{0}}" comes out as the text "{0}" and
    // takes no argument.
    EXPECT_EQ(StringUtils::FormartString("{{0}} is {0}", 1.5), "{0} is 1.5");
    EXPECT_EQ(StringUtils::FormartString1("LEVEL {0}", 12), "LEVEL 12");
    // Placeholders count from 0, so two arguments allow {0} and {1}; a higher index is an error
    // and is not left in the text.
    EXPECT_THROW(StringUtils::FormartString("{2}", 1, 2), FormatError);
    // A brace that is opened but not closed is malformed, even though the index after it is valid.
    EXPECT_THROW(StringUtils::FormartString1("{0", 1), FormatError);
}

} // namespace
