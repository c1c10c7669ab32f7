/*
 * Checks the conversion between floating-point numbers and text in both directions. Parsing is
 * given a character range and reports an error code and the place where it stopped, as
 * std::from_chars does. Writing yields the shortest text that reads back to the same value, or the
 * same digits split from their sign and exponent.
 */
#include "utilities/FloatChars.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <string>
#include <vector>

namespace {

struct ParseCase {
    std::string text;
    std::errc error;
    double value;     // when no error
    std::size_t used; // characters read
};

TEST(FloatCharsTest, ParsesAsCharconvDoes) {
    // Trailing text is no error: `-2.5e3x` stops at the x after 6 characters. The subnormal 1e-320
    // is read and not reported as underflow, while a leading plus is refused.
    const std::vector<ParseCase> cases = {
        {"1.5", std::errc{}, 1.5, 3},
        {"-2.5e3x", std::errc{}, -2500.0, 6},
        {"1e-320", std::errc{}, 1e-320, 6},
        {"inf", std::errc{}, std::numeric_limits<double>::infinity(), 3},
        {"-inf", std::errc{}, -std::numeric_limits<double>::infinity(), 4},
        {"+1", std::errc::invalid_argument, 0, 0},
        {"", std::errc::invalid_argument, 0, 0},
        {"abc", std::errc::invalid_argument, 0, 0},
    };
    for (const auto& c : cases) {
        double value = 0;
        const auto result = FloatChars::parse(c.text.data(), c.text.data() + c.text.size(), value);
        EXPECT_EQ(result.ec, c.error) << c.text;
        if (c.error == std::errc{}) {
            EXPECT_EQ(value, c.value) << c.text;
            EXPECT_EQ(static_cast<std::size_t>(result.ptr - c.text.data()), c.used) << c.text;
        }
    }
}

TEST(FloatCharsTest, OverflowIsOutOfRangeAndLeavesTheValue) {
    for (const std::string text : {"1e400", "-1e400"}) {
        // A starting value that no parse here could produce, so any write to it on failure would
        // show.
        double value = 7.0;
        EXPECT_EQ(FloatChars::parse(text.data(), text.data() + text.size(), value).ec,
                  std::errc::result_out_of_range);
        EXPECT_EQ(value, 7.0);
    }
    // Fits a double but exceeds the largest float, about 3.4e38, so the range is that of the
    // target type.
    const std::string tooBigForFloat = "1e39";
    float single = 3.0f;
    EXPECT_EQ(
        FloatChars::parse(tooBigForFloat.data(), tooBigForFloat.data() + tooBigForFloat.size(), single).ec,
        std::errc::result_out_of_range);
    EXPECT_EQ(single, 3.0f);
}

TEST(FloatCharsTest, ShortestTextReadsBackExactly) {
    // Includes the smallest subnormal and the largest finite double, where lost digits or a wrong
    // rounding would show first.
    for (const double value : {0.1, 1.0 / 3.0, 123456789.0, 1e-300, 5e-324, 1.7976931348623157e308, -0.0}) {
        const std::string text = FloatChars::shortestText(value);
        double back = 1.0;
        FloatChars::parse(text.data(), text.data() + text.size(), back);
        EXPECT_EQ(back, value) << text;
        // Negative zero equals positive zero, so the comparison above cannot notice a lost sign.
        EXPECT_EQ(std::signbit(back), std::signbit(value)) << text;
    }
    // Widened to double, 1.2f is about 1.20000005, so the short text depends on working at float
    // precision.
    EXPECT_EQ(FloatChars::shortestText(1.2f), "1.2");
}

// The point belongs after the first digit: `12345` with exponent 2 means 1.2345 times 100, or
// 123.45. Trailing zeros are dropped, so 100 is `1` with exponent 2.
struct DecimalCase {
    double value;
    bool negative;
    std::string digits;
    int exponent;
};

TEST(FloatCharsTest, ShortestDecimalSplitsDigitsAndExponent) {
    const std::vector<DecimalCase> cases = {
        {0.0, false, "0", 0},        {-0.0, true, "0", 0},
        {100.0, false, "1", 2},      {0.00125, false, "125", -3},
        {-123.45, true, "12345", 2}, {1e20, false, "1", 20},
        {1.5e-7, false, "15", -7},   {123456789.0, false, "123456789", 8},
    };
    for (const auto& c : cases) {
        const auto decimal = FloatChars::shortest(c.value);
        EXPECT_EQ(decimal.negative, c.negative) << c.value;
        EXPECT_EQ(decimal.digits, c.digits) << c.value;
        EXPECT_EQ(decimal.exponent, c.exponent) << c.value;
    }
    const auto single = FloatChars::shortest(0.1f);
    EXPECT_EQ(single.digits, "1");
    EXPECT_EQ(single.exponent, -1);
}

} // namespace
