/*
 * Checks ReplaceStringBetween, which takes the text between the first a and the first b and then
 * replaces that text wherever it occurs in the string. The markers choose what is replaced, not
 * where. Markers that are absent or out of order raise an exception.
 */
#include "utilities/StringExtension.h"
#include "tests/support/CaseName.h"

#include <gtest/gtest.h>

#include <stdexcept>
#include <string>

namespace {

struct ReplaceCase {
    std::string main;
    std::string a;
    std::string b;
    std::string replacement;
    std::string expected;
};

void PrintTo(const ReplaceCase& c, std::ostream* os) {
    *os << '"' << c.main << "\" " << c.a << ' ' << c.b;
}

class StringExtensionReplaceStringBetween : public ::testing::TestWithParam<ReplaceCase> {};

TEST_P(StringExtensionReplaceStringBetween, ReplacesEveryOccurrenceOfTheMarkedText) {
    const ReplaceCase& c = GetParam();
    EXPECT_EQ(StringExtension::ReplaceStringBetween(c.main, c.a, c.b, c.replacement), c.expected);
}

// In "[aa]aaa" the marked text is "aa"; the tail "aaa" holds it once without overlap, which leaves
// "Xa". In "(ab)(cd)" the first pair marks "ab", so "cd" stays.
INSTANTIATE_TEST_SUITE_P(
    Cases, StringExtensionReplaceStringBetween,
    ::testing::Values(ReplaceCase{"x[1]y[1]", "[", "]", "2", "x[2]y[2]"},
                      // Every occurrence, inside markers or not, left to right without overlaps.
                      ReplaceCase{"v=<10> of 10", "<", ">", "7", "v=<7> of 7"},
                      ReplaceCase{"[aa]aaa", "[", "]", "X", "[X]Xa"},
                      // First occurrences of each marker; longer markers and replacements.
                      ReplaceCase{"{{name}} and {{other}}: name", "{{", "}}", "Kyr",
                                  "{{Kyr}} and {{other}}: Kyr"},
                      ReplaceCase{"(ab)(cd)", "(", ")", "", "()(cd)"},
                      ReplaceCase{"start:mid:end", "start:", ":end", "MID", "start:MID:end"},
                      // Nothing between the markers: nothing to replace.
                      ReplaceCase{"x[]y", "[", "]", "2", "x[]y"}),
    kyrtest::CaseName());

TEST(StringExtensionReplaceStringBetweenErrors, MarkersMustBothBeThereInOrder) {
    struct Case {
        const char* main;
        const char* a;
        const char* b;
    };
    // "]x[1]" fails although a proper pair follows, because the first "]" lies before the first
    // "[". With "|" as both markers the two first occurrences are one and the same character.
    for (const Case& c : {Case{"x1]", "[", "]"}, Case{"x[1", "[", "]"}, Case{"]x[1]", "[", "]"},
                          Case{"|x|", "|", "|"}, Case{"", "[", "]"}}) {
        EXPECT_THROW(StringExtension::ReplaceStringBetween(c.main, c.a, c.b, "r"), std::invalid_argument)
            << c.main;
    }
}

} // namespace
