#pragma once
// Text edits keyed by markers.
#include <string>
#include <string_view>

class StringExtension {
public:
    // Takes the text between the first `a` and the first `b` and replaces every occurrence of it
    // in `main`: "x[1]y[1]" with "[", "]" and "2" gives "x[2]y[2]". Nothing between the markers
    // leaves `main` as it is. A missing marker, or a first `b` that starts before the end of the
    // first `a`, raises std::invalid_argument.
    static std::string ReplaceStringBetween(std::string_view main, std::string_view a, std::string_view b,
                                            std::string_view replacement);
};
