#pragma once
// Reads numbers from text, so that the lenient and the erroring parses agree on what a number is.
// Integer text: white space around, one optional sign, decimal digits. Real text: the same, with
// the culture's group separators in the integer part, its decimal separator and an exponent.
#include "utilities/Culture.h"

#include <gmpxx.h>

#include <concepts>
#include <cstdint>
#include <optional>
#include <string_view>

class NumberText {
public:
    enum class Status { Ok, NotANumber, OutOfRange };

    template <class T> struct Parsed {
        Status status;
        T value;
    };

    // Instantiated for std::int32_t, std::int64_t and std::uint64_t. An unsigned type takes "-0".
    template <std::integral T> static Parsed<T> integer(std::string_view text);
    static std::optional<mpz_class> bigInteger(std::string_view text);
    // Instantiated for float and double. A magnitude too small for T reads as zero.
    template <std::floating_point T> static Parsed<T> real(std::string_view text, const Culture& culture);
};
