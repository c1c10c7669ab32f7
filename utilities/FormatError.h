#pragma once
// Raised by a parse when the text is not a number of the kind asked for, and by composite
// formatting when the format text is malformed.
#include <stdexcept>

class FormatError : public std::invalid_argument {
public:
    using std::invalid_argument::invalid_argument;
};
