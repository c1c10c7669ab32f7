/*
 * Checks four helpers: ToKMBTA shortens digit strings with unit letters, clearDot expands such
 * text back to digits, toTimeHour formats seconds as hours, and CopyAllTo copies members between
 * objects. ToKMBTA also accepts text that already carries a unit, so its cases depend on the same
 * expansion that the clearDot cases check directly. Most checks are tables of input and expected
 * text, run either as parameterised tests or in a plain loop. The time tests set the culture
 * first, because the decimal separator depends on it.
 */
#include "utilities/objExtend.h"
#include "tests/support/CaseName.h"

#include "tests/utilities/ScopedCulture.h"
#include "utilities/FormatError.h"

#include <gtest/gtest.h>

#include <ostream>
#include <string>
#include <utility>
#include <vector>

namespace {

struct TextCase {
    std::string input;
    std::string expected;
};

// Googletest finds this by argument-dependent lookup, so it has to stay in the namespace of
// TextCase. Failures then show the texts in readable form.
void PrintTo(const TextCase& c, std::ostream* os) {
    *os << '"' << c.input << "\" -> \"" << c.expected << '"';
}

// The suites below feed this one test. Their results show one decimal at most for K, two for M and
// B, three for T and none from aa on. Rounding does not move a value up a unit, so 999999 becomes
// 1000K.
class objExtendToKMBTA : public ::testing::TestWithParam<TextCase> {};

TEST_P(objExtendToKMBTA, Abbreviates) {
    EXPECT_EQ(objExtend::ToKMBTA(GetParam().input), GetParam().expected) << GetParam().input;
}

// The length of the expanded text picks the unit.
INSTANTIATE_TEST_SUITE_P(
    Units, objExtendToKMBTA,
    ::testing::Values(TextCase{"7", "7"}, TextCase{"999", "999"}, TextCase{"1000", "1K"},
                      TextCase{"1050", "1.1K"}, TextCase{"1950", "2K"}, TextCase{"12345", "12.3K"},
                      TextCase{"999999", "1000K"}, TextCase{"1000000", "1M"}, TextCase{"1234567", "1.23M"},
                      TextCase{"12345678901", "12.35B"}, TextCase{"1234567890123", "1.235T"},
                      TextCase{"1500000000000000", "2aa"}, TextCase{"999999999999999999", "1,000aa"},
                      TextCase{"1000000000000000000", "1ab"}, TextCase{"123456789012345678901234", "123ac"},
                      TextCase{"123456789012345678901234567890", "123ae"},
                      TextCase{"1" + std::string(74, '0'), "100at"}),
    kyrtest::CaseName());

// The inputs sit exactly halfway between two results. Rounding half to even would turn 1.25 into
// 1.2 and 2.5 into 2, where 1.3 and 3 are expected, and negative values must mirror the positive
// ones.
INSTANTIATE_TEST_SUITE_P(HalfAwayFromZero, objExtendToKMBTA,
                         ::testing::Values(TextCase{"1250", "1.3K"}, TextCase{"-1250", "-1.3K"},
                                           TextCase{"1005000", "1.01M"}, TextCase{"1225000", "1.23M"},
                                           TextCase{"2500000000000000", "3aa"},
                                           TextCase{"-2500000000000000", "-3aa"}),
                         kyrtest::CaseName());

// A sign and leading zeros count in the length; a value rounded to nothing shows no sign.
INSTANTIATE_TEST_SUITE_P(SignAndLeadingZeros, objExtendToKMBTA,
                         ::testing::Values(TextCase{"-1500", "-1.5K"}, TextCase{"-999999", "-1M"},
                                           TextCase{"0001500", "0M"}, TextCase{"-12", "-12"},
                                           TextCase{"007", "7"}, TextCase{"-0001500", "0M"},
                                           TextCase{"0000000000000001500", "0ab"}),
                         kyrtest::CaseName());

// Units, dots and spaces are resolved before the length is taken: 1.234.567 becomes 1234567 and
// then 1.23M, while 2.5aa becomes 2 followed by 5 and fourteen zeros, which rounds to 3aa.
INSTANTIATE_TEST_SUITE_P(ExpandedFirst, objExtendToKMBTA,
                         ::testing::Values(TextCase{"1.5K", "1.5K"}, TextCase{"1.234.567", "1.23M"},
                                           TextCase{"1 500", "1.5K"}, TextCase{"2.5aa", "3aa"},
                                           TextCase{"3ab", "3ab"}),
                         kyrtest::CaseName());

// The at unit stands for 72 zeros and still covers 75 digits, so 76 is the first length past it.
// Leading zeros are dropped from the plain result.
TEST(objExtendToKMBTALimits, TextBeyondTheLastUnitComesBackInPlainDigits) {
    const std::string seventySixDigits = "1" + std::string(75, '0');
    EXPECT_EQ(objExtend::ToKMBTA(seventySixDigits), seventySixDigits);
    EXPECT_EQ(objExtend::ToKMBTA("000" + seventySixDigits), seventySixDigits);
}

// Commas are not accepted as grouping, unlike dots and spaces. The lone a fails because it starts
// a two-letter unit that never ends.
TEST(objExtendToKMBTALimits, TextThatIsNoIntegerRaisesFormatError) {
    for (const std::string input : {"", "1,234,567", "12x", "--5", "a"}) {
        EXPECT_THROW(objExtend::ToKMBTA(input), FormatError) << input;
    }
}

// Digits after the dot use up zeros of the unit: K adds three, so 1.5K is 15 plus two zeros, and
// 1.5at is 15 plus 71. Without a unit letter the dots are simply removed.
TEST(objExtendClearDot, ExpandsUnitsAndDropsGroupingDots) {
    const std::vector<TextCase> cases = {
        {"1.5K", "1500"},
        {"2.25M", "2250000"},
        {"15K", "15000"},
        {"1.5B", "1500000000"},
        {"2T", "2000000000000"},
        {"1.5aa", "1500000000000000"},
        {"3ab", "3000000000000000000"},
        {"1.5at", "15" + std::string(71, '0')},
        {"1.234.567", "1234567"},
        {"1 2 3", "123"},
        {"-4.5K", "-4500"},
        {"7", "7"},
        {"", ""},
    };
    for (const auto& [input, expected] : cases) {
        EXPECT_EQ(objExtend::clearDot(input), expected) << input;
    }
}

// Spaces do not count as the second letter, so the padded a fails too. A complete unit without a
// number is accepted and leaves just its fifteen zeros.
TEST(objExtendClearDot, TwoLetterUnitWithoutRoomRaisesFormatError) {
    EXPECT_THROW(objExtend::clearDot("a"), FormatError);
    EXPECT_THROW(objExtend::clearDot(" a "), FormatError);
    EXPECT_EQ(objExtend::clearDot("aa"), std::string(15, '0'));
}

// Every letter expands, not only the first few: the expansion is built in one pass (its speed is
// in the benchmarks).
TEST(objExtendClearDot, LongTextFullOfUnitLettersExpandsEveryLetter) {
    // This is 65,536 letters, each giving three zeros, so 196,608 zeros are expected.
    constexpr std::size_t kLetters = std::size_t{1} << 16;
    EXPECT_EQ(objExtend::clearDot(std::string(kLetters, 'K')), std::string(3 * kLetters, '0'));
}

// Hours wrap at a day, so 90000 seconds, which is 25 hours, shows 1.0H. Seconds below a full
// minute are dropped: 59 gives .0H, and 86399 counts as 23 hours and 59 minutes, hence 23.98H. A
// zero hour is left out before the separator.
TEST(objExtendToTimeHour, ShowsHoursOfTheDayWithOneOrTwoDecimals) {
    // Keeps the expected dots independent of the culture the test run starts with.
    kyrtest::ScopedCulture invariant(Culture::invariant());
    const std::vector<std::pair<int, std::string>> cases = {
        {5400, "1.5H"}, {3600, "1.0H"},    {1800, ".5H"},    {60, ".02H"},     {90000, "1.0H"}, {0, ".0H"},
        {59, ".0H"},    {86399, "23.98H"}, {36000, "10.0H"}, {-5400, "-1.5H"}, {-1800, "-.5H"},
    };
    for (const auto& [seconds, expected] : cases) {
        EXPECT_EQ(objExtend::toTimeHour(seconds), expected) << seconds;
    }
}

TEST(objExtendToTimeHour, WritesTheCurrentCulturesDecimalSeparator) {
    kyrtest::ScopedCulture comma(kyrtest::ScopedCulture::decimalComma());
    EXPECT_EQ(objExtend::toTimeHour(5400), "1,5H");
    EXPECT_EQ(objExtend::toTimeHour(60), ",02H");
}

// Names no member lists, so CopyAllTo has to find the fields from the aggregate itself.
struct PlainRecord {
    int count = 0;
    std::string label;
    std::vector<int> items;
};

// Properties must be copied before fields: the setter records the field as it finds it.
class Widget {
public:
    int width() const { return width_; }
    void setWidth(int width) {
        width_ = width;
        labelSeenBySetter = label;
    }

    std::string label;
    std::string labelSeenBySetter;
    // Public but deliberately absent from publicFields, so a copy must leave it alone.
    int hidden = 0;

    // Each property is a getter and setter pair, which lets the copy reach the private width_
    // through the public interface.
    static constexpr auto publicProperties = std::make_tuple(std::pair{&Widget::width, &Widget::setWidth});
    static constexpr auto publicFields = std::make_tuple(&Widget::label);

private:
    int width_ = 0;
};

TEST(objExtendCopyAllTo, CopiesEveryFieldOfAnAggregate) {
    const PlainRecord source{3, "three", {1, 2, 3}};
    PlainRecord target;
    objExtend::CopyAllTo(source, target);
    EXPECT_EQ(target.count, 3);
    EXPECT_EQ(target.label, "three");
    EXPECT_EQ(target.items, (std::vector<int>{1, 2, 3}));
}

TEST(objExtendCopyAllTo, CopiesNamedPropertiesThenFieldsAndNothingElse) {
    Widget source;
    source.setWidth(40);
    source.label = "new";
    source.hidden = 7;
    Widget target;
    target.label = "old";

    objExtend::CopyAllTo(source, target);

    EXPECT_EQ(target.width(), 40);
    EXPECT_EQ(target.label, "new");
    // The setter ran while the target still held its old label. Copying fields first would have
    // left "new" here.
    EXPECT_EQ(target.labelSeenBySetter, "old");
    EXPECT_EQ(target.hidden, 0);
}

} // namespace
