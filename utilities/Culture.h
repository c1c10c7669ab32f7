#pragma once
// How a culture writes numbers and orders text: the separators that number parsing and formatting
// follow, and the comparison that sorts names. One culture is current for the whole run.
#include <locale>
#include <optional>
#include <string>
#include <string_view>

class Culture {
public:
    Culture(std::string name, std::string decimalSeparator, std::string groupSeparator,
            const std::locale& collation);

    const std::string& name() const { return name_; }
    const std::string& decimalSeparator() const { return decimalSeparator_; }
    // Empty for a culture that does not group digits.
    const std::string& groupSeparator() const { return groupSeparator_; }

    // Negative, zero or positive as `a` sorts before, with or after `b` in this culture.
    int compare(std::string_view a, std::string_view b) const;

    // Point and comma, and text ordered by its bytes: the same on every machine.
    static const Culture& invariant();
    // The culture of an installed locale such as "de_DE.UTF-8"; none when it is not installed.
    static std::optional<Culture> fromLocaleName(const std::string& name);
    // The culture that the environment names, by the POSIX precedence: numbers from LC_ALL,
    // LC_NUMERIC or LANG, ordering from LC_ALL, LC_COLLATE or LANG. Whatever names no installed
    // locale falls back to the invariant culture's part.
    static Culture fromEnvironment();

    // The environment's culture until a setting replaces it with setCurrent.
    static const Culture& current();
    static void setCurrent(Culture culture);

private:
    struct Separators {
        std::string decimal;
        std::string group;
    };
    static Separators invariantSeparators();
    static std::optional<Separators> separatorsOf(const std::string& localeName);
    static std::optional<std::locale> collationOf(const std::string& localeName);
    static Culture& currentSlot();

    std::string name_;
    std::string decimalSeparator_;
    std::string groupSeparator_;
    std::locale collation_;
};
