#pragma once
// Floating-point numbers to and from text without std::from_chars / std::to_chars for floats,
// which not every standard library the game builds with provides. Reading is fast_float's,
// writing is {fmt}'s shortest round-trip form; both follow the <charconv> rules.
#include <charconv>
#include <concepts>
#include <string>

class FloatChars {
public:
    // As std::from_chars(first, last, value): the same accepted forms ("inf" and "nan" too) and
    // errors; a finite number too large for T is result_out_of_range and leaves value as it was.
    template <std::floating_point T>
    static std::from_chars_result parse(const char* first, const char* last, T& value);

    // The shortest text that reads back as the same value, fixed or exponent form, as
    // std::to_chars(value) chooses ("1.2", "1e+20", "-0").
    template <std::floating_point T> static std::string shortestText(T value);

    // The double that shortestText(value) reads back as: 1.2f becomes 1.2, not 1.2000000476837158,
    // so that a float written as JSON keeps the digits it was read from.
    static double widened(float value);

    // The same number as shortestText's, split up: significant digits without leading or
    // trailing zeros ("0" for zero) and the decimal exponent of the first digit.
    struct Decimal {
        bool negative = false;
        std::string digits;
        int exponent = 0;
    };
    // Finite values only.
    template <std::floating_point T> static Decimal shortest(T value);
};
