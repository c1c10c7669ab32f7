#pragma once
// Raised by a parse when the text is a well-formed number outside the range of the type asked for.
#include <stdexcept>

class OverflowError : public std::overflow_error {
public:
    using std::overflow_error::overflow_error;
};
