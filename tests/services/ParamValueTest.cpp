/*
 * Pins the text each kind of parameter value turns into, and how a flat list of values becomes
 * pairs of name and value for analytics.
 */
#include "services/ParamValue.h"
#include "tests/support/CaseName.h"

#include <gtest/gtest.h>

#include <limits>

namespace {

struct TextCase {
    Vyn::ParamValue value;
    const char* text;
};

// Lets GoogleTest print the expected text of a failing case.
void PrintTo(const TextCase& c, std::ostream* os) {
    *os << c.text;
}

class ParamValueText : public ::testing::TestWithParam<TextCase> {};

TEST_P(ParamValueText, MatchesThePlatformsDefaultText) {
    EXPECT_EQ(GetParam().value.ToString(), GetParam().text);
}

// Very large and very small numbers switch to an exponent of at least two digits: 0.0001 stays
// plain, 0.00001 becomes "1E-05". Size alone does not decide it, since the float 1e7 is shortened
// while the larger 16777216, with eight significant digits, is written out. 0.1f must give "0.1",
// without the extra digits a widening to double would show.
INSTANTIATE_TEST_SUITE_P(
    Values, ParamValueText,
    ::testing::Values(TextCase{"level", "level"}, TextCase{std::string("id"), "id"}, TextCase{12, "12"},
                      TextCase{-3, "-3"}, TextCase{9000000000LL, "9000000000"}, TextCase{std::size_t{7}, "7"},
                      TextCase{std::numeric_limits<std::uint64_t>::max(), "18446744073709551615"},
                      TextCase{std::string_view("view"), "view"}, TextCase{true, "True"},
                      TextCase{false, "False"}, TextCase{0.25, "0.25"}, TextCase{0.1f, "0.1"},
                      TextCase{1.0 / 3.0, "0.3333333333333333"}, TextCase{100.0, "100"},
                      TextCase{-0.5, "-0.5"}, TextCase{123456789012345.0, "123456789012345"},
                      TextCase{1e15, "1E+15"}, TextCase{1.5e300, "1.5E+300"}, TextCase{0.0001, "0.0001"},
                      TextCase{0.00001, "1E-05"}, TextCase{1234567.0f, "1234567"}, TextCase{1e7f, "1E+07"},
                      TextCase{16777216.0f, "16777216"}, TextCase{0.0, "0"},
                      TextCase{std::numeric_limits<double>::quiet_NaN(), "NaN"},
                      TextCase{-std::numeric_limits<double>::infinity(), "-Infinity"}),
    kyrtest::CaseName());

// Five items give three pairs, the last with an empty value. Names are converted like values, so 7
// becomes the name "7".
TEST(ParamValuePairs, PairsNamesWithValuesAndPadsALoneName) {
    using P = plat::AnalyticsParameter;
    EXPECT_EQ(Vyn::toAnalyticsParameters({"a", 1, "b", 2.5, "c"}),
              (std::vector<P>{{"a", "1"}, {"b", "2.5"}, {"c", ""}}));
    EXPECT_TRUE(Vyn::toAnalyticsParameters({}).empty());
    EXPECT_EQ(Vyn::toAnalyticsParameters({7, false}), (std::vector<P>{{"7", "False"}}));
}

} // namespace
