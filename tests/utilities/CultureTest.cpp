/*
 * Checks where a culture gets its decimal separator, group separator and text ordering: from the
 * invariant culture, from a named locale, or from the process environment. The environment tests
 * share a fixture that clears the locale variables, points LOCPATH at compiled locales and puts
 * the old values back afterwards. Each such test sets its variables first and then asks for a
 * culture, because the result depends on the environment at that moment. The last test makes a
 * French culture current and checks that number parsing and time formatting follow it.
 */
#include "utilities/Culture.h"

#include "tests/utilities/CompiledLocales.h"
#include "tests/utilities/ScopedCulture.h"
#include "utilities/StringUtils.h"
#include "utilities/objExtend.h"

#include <gtest/gtest.h>

#include <array>
#include <cstdlib>
#include <map>
#include <optional>
#include <string>
#include <vector>

namespace {

// Takes three bytes in UTF-8, so a group separator has to be held as a string and not as a single
// char.
constexpr const char* kNarrowNoBreakSpace = "\u202f";

TEST(CultureInvariant, WritesPointAndCommaAndOrdersByBytes) {
    const Culture& invariant = Culture::invariant();
    EXPECT_EQ(invariant.decimalSeparator(), ".");
    EXPECT_EQ(invariant.groupSeparator(), ",");
    // In byte order `B` (66) comes before `a` (97), the reverse of the German ordering checked
    // further down.
    EXPECT_GT(invariant.compare("a", "B"), 0);
    EXPECT_LT(invariant.compare("B", "a"), 0);
    EXPECT_EQ(invariant.compare("same", "same"), 0);
}

TEST(CultureCurrent, IsReplacedBySetCurrent) {
    kyrtest::ScopedCulture comma(kyrtest::ScopedCulture::decimalComma());
    EXPECT_EQ(Culture::current().name(), "decimal-comma");
    EXPECT_EQ(Culture::current().decimalSeparator(), ",");
}

// Points the locale variables at a folder of compiled locales for one test and restores them.
class CultureEnvironment : public ::testing::Test {
protected:
    static constexpr std::array<const char*, 5> kVariables = {"LC_ALL", "LC_NUMERIC", "LC_COLLATE", "LANG",
                                                              "LOCPATH"};

    void SetUp() override {
        // Values are saved before they are cleared. A variable that was not set gets no entry, so
        // TearDown leaves it unset.
        for (const char* variable : kVariables) {
            if (const char* value = std::getenv(variable)) {
                saved_[variable] = value;
            }
            unsetenv(variable);
        }
        const auto folder = kyrtest::CompiledLocales::folder();
        if (!folder) {
            // Skipping here bypasses the test body, but GoogleTest still runs TearDown, so the
            // cleared variables come back.
            GTEST_SKIP() << "localedef cannot build de_DE.UTF-8 and fr_FR.UTF-8 here";
        }
        setenv("LOCPATH", folder->c_str(), 1);
    }

    void TearDown() override {
        // Clearing everything first removes variables that a test set but that did not exist
        // before it.
        for (const char* variable : kVariables) {
            unsetenv(variable);
        }
        for (const auto& [variable, value] : saved_) {
            setenv(variable.c_str(), value.c_str(), 1);
        }
    }

    // Adds to the environment or overwrites, but does not clear the variables left out of the map.
    void environment(const std::map<std::string, std::string>& variables) {
        for (const auto& [variable, value] : variables) {
            setenv(variable.c_str(), value.c_str(), 1);
        }
    }

private:
    std::map<std::string, std::string> saved_;
};

TEST_F(CultureEnvironment, ReadsAnInstalledLocaleByName) {
    const auto german = Culture::fromLocaleName("de_DE.UTF-8");
    ASSERT_TRUE(german.has_value());
    EXPECT_EQ(german->name(), "de_DE.UTF-8");
    EXPECT_EQ(german->decimalSeparator(), ",");
    EXPECT_EQ(german->groupSeparator(), ".");
    // Linguistic order: case matters less than the letter.
    EXPECT_LT(german->compare("a", "B"), 0);
    EXPECT_LT(german->compare("B", "c"), 0);

    const auto french = Culture::fromLocaleName("fr_FR.UTF-8");
    ASSERT_TRUE(french.has_value());
    EXPECT_EQ(french->groupSeparator(), kNarrowNoBreakSpace);

    EXPECT_FALSE(Culture::fromLocaleName("xx_XX.UTF-8").has_value());
    // The C locale defines no group separator of its own, yet the culture made from it is expected
    // to give a comma.
    EXPECT_EQ(Culture::fromLocaleName("C")->groupSeparator(), ",");
}

TEST_F(CultureEnvironment, FollowsThePosixPrecedenceOfTheLocaleVariables) {
    struct Case {
        std::map<std::string, std::string> variables;
        std::string decimal;
        std::string group;
    };
    // LC_ALL beats LC_NUMERIC, which beats LANG. In the fifth case LC_ALL alone is German and
    // still wins over two C settings. With nothing set, or with an unknown locale, the result is
    // point and comma.
    const std::vector<Case> cases = {
        {{}, ".", ","},
        {{{"LANG", "de_DE.UTF-8"}}, ",", "."},
        {{{"LANG", "de_DE.UTF-8"}, {"LC_NUMERIC", "C"}}, ".", ","},
        {{{"LANG", "C"}, {"LC_NUMERIC", "de_DE.UTF-8"}}, ",", "."},
        {{{"LC_ALL", "de_DE.UTF-8"}, {"LC_NUMERIC", "C"}, {"LANG", "C"}}, ",", "."},
        {{{"LANG", "fr_FR.UTF-8"}}, ",", kNarrowNoBreakSpace},
        {{{"LANG", "xx_XX.UTF-8"}}, ".", ","},
    };
    for (const auto& [variables, decimal, group] : cases) {
        // Without this, a variable from the previous case would leak into the next one. LC_COLLATE
        // was cleared in SetUp and no case sets it.
        for (const char* variable : {"LC_ALL", "LC_NUMERIC", "LANG"}) {
            unsetenv(variable);
        }
        environment(variables);
        const Culture culture = Culture::fromEnvironment();
        EXPECT_EQ(culture.decimalSeparator(), decimal) << testing::PrintToString(variables);
        EXPECT_EQ(culture.groupSeparator(), group) << testing::PrintToString(variables);
    }
}

TEST_F(CultureEnvironment, TakesTheOrderingFromLcCollate) {
    environment({{"LC_NUMERIC", "C"}, {"LC_COLLATE", "de_DE.UTF-8"}});
    const Culture culture = Culture::fromEnvironment();
    EXPECT_EQ(culture.decimalSeparator(), ".");
    EXPECT_LT(culture.compare("a", "B"), 0);

    // LC_COLLATE is still German from the call above, so the return to byte order shows that
    // LC_ALL overrides it.
    environment({{"LC_ALL", "C"}});
    EXPECT_GT(Culture::fromEnvironment().compare("a", "B"), 0);
}

TEST_F(CultureEnvironment, AFrenchCultureParsesAndFormatsItsOwnNotation) {
    const auto french = Culture::fromLocaleName("fr_FR.UTF-8");
    ASSERT_TRUE(french.has_value());
    kyrtest::ScopedCulture scoped(*french);
    EXPECT_DOUBLE_EQ(StringUtils::toDouble(std::string("1") + kNarrowNoBreakSpace + "234,5"), 1234.5);
    // 5400 seconds are 1.5 hours, written with the French decimal comma.
    EXPECT_EQ(objExtend::toTimeHour(5400), "1,5H");
}

} // namespace
