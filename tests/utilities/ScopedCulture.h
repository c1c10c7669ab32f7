#pragma once
// Makes a culture current for the life of the object and puts the previous one back, so that a
// test's culture never leaks into the next test in the same process.
#include "utilities/Culture.h"

#include <locale>
#include <utility>

namespace kyrtest {

class ScopedCulture {
public:
    explicit ScopedCulture(Culture culture) : previous_(Culture::current()) {
        Culture::setCurrent(std::move(culture));
    }
    ~ScopedCulture() { Culture::setCurrent(previous_); }
    ScopedCulture(const ScopedCulture&) = delete;
    ScopedCulture& operator=(const ScopedCulture&) = delete;

    // A culture that writes 1.234,5 as most of continental Europe does.
    static Culture decimalComma() { return Culture("decimal-comma", ",", ".", std::locale::classic()); }

private:
    Culture previous_;
};

} // namespace kyrtest
