#include "utilities/Culture.h"

#include <langinfo.h>
#include <locale.h>

#include <cstdlib>
#include <memory>
#include <stdexcept>
#include <utility>

namespace {

// The POSIX order in which the environment names the locale of one category.
std::string environmentLocale(const char* categoryVariable) {
    for (const char* variable : {"LC_ALL", categoryVariable, "LANG"}) {
        const char* value = std::getenv(variable);
        // An empty variable counts as unset, so LC_ALL="" still lets the category variable or LANG
        // decide.
        if (value != nullptr && *value != '\0') {
            return value;
        }
    }
    return "C";
}

// "C" and "POSIX" mean no culture at all, which is what the invariant culture stands for.
bool isPosixLocale(const std::string& name) {
    return name == "C" || name == "POSIX" || name.starts_with("C.");
}

} // namespace

Culture::Culture(std::string name, std::string decimalSeparator, std::string groupSeparator,
                 const std::locale& collation)
    : name_(std::move(name)), decimalSeparator_(std::move(decimalSeparator)),
      groupSeparator_(std::move(groupSeparator)), collation_(collation) {}

int Culture::compare(std::string_view a, std::string_view b) const {
    const auto& collate = std::use_facet<std::collate<char>>(collation_);
    // The facet takes pointer ranges, so the views need no terminating null.
    return collate.compare(a.data(), a.data() + a.size(), b.data(), b.data() + b.size());
}

const Culture& Culture::invariant() {
    static const Culture culture("invariant", ".", ",", std::locale::classic());
    return culture;
}

Culture::Separators Culture::invariantSeparators() {
    return {invariant().decimalSeparator(), invariant().groupSeparator()};
}

std::optional<Culture::Separators> Culture::separatorsOf(const std::string& localeName) {
    if (isPosixLocale(localeName)) {
        // Answered before asking the system, whose POSIX locale has an empty thousands separator
        // where the invariant culture has a comma.
        return invariantSeparators();
    }
    // A locale object of our own: the process-wide C locale is never switched.
    const std::unique_ptr<std::remove_pointer_t<locale_t>, decltype(&freelocale)> numeric(
        newlocale(LC_NUMERIC_MASK, localeName.c_str(), locale_t{}), &freelocale);
    if (numeric == nullptr) {
        return std::nullopt;
    }
    // The returned strings belong to the locale object, so they are copied into Separators before
    // numeric frees it on return.
    return Separators{nl_langinfo_l(RADIXCHAR, numeric.get()), nl_langinfo_l(THOUSEP, numeric.get())};
}

std::optional<std::locale> Culture::collationOf(const std::string& localeName) {
    try {
        // Only the collate category comes from the named locale; the rest stays classic. The
        // constructor throws for an unknown name, which becomes an empty result.
        return std::locale(std::locale::classic(), localeName.c_str(), std::locale::collate);
    } catch (const std::runtime_error&) {
        return std::nullopt;
    }
}

std::optional<Culture> Culture::fromLocaleName(const std::string& name) {
    auto separators = separatorsOf(name);
    auto collation = collationOf(name);
    if (!separators || !collation) {
        return std::nullopt;
    }
    return Culture(name, std::move(separators->decimal), std::move(separators->group), *collation);
}

Culture Culture::fromEnvironment() {
    const std::string numericName = environmentLocale("LC_NUMERIC");
    const std::optional<Separators> found = separatorsOf(numericName);
    Separators numbers = found.value_or(invariantSeparators());
    // The name follows the numeric half alone: "C" stays "C", but an uninstalled numeric locale
    // gives "invariant" even if the collation was found.
    return Culture(found ? numericName : invariant().name(), std::move(numbers.decimal),
                   std::move(numbers.group),
                   collationOf(environmentLocale("LC_COLLATE")).value_or(std::locale::classic()));
}

Culture& Culture::currentSlot() {
    // Runs once, at the first read or the first setCurrent. Since the slot is assigned in place, a
    // reference obtained earlier from current() shows the new culture afterwards.
    static Culture culture = fromEnvironment();
    return culture;
}

const Culture& Culture::current() {
    return currentSlot();
}

void Culture::setCurrent(Culture culture) {
    currentSlot() = std::move(culture);
}
