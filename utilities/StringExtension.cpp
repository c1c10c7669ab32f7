/*
 * Cuts out the text between two markers, then replaces that text wherever it occurs, outside the
 * markers too.
 */
#include "utilities/StringExtension.h"

#include <fmt/format.h>

#include <stdexcept>

namespace {

std::string replaceAll(std::string_view text, std::string_view what, std::string_view with) {
    std::string out;
    std::size_t from = 0;
    for (auto at = text.find(what); at != std::string_view::npos; at = text.find(what, from)) {
        out.append(text.substr(from, at - from)).append(with);
        // Continues after the match in the source text, so inserted replacements are not searched
        // again.
        from = at + what.size();
    }
    return out.append(text.substr(from));
}

} // namespace

std::string StringExtension::ReplaceStringBetween(std::string_view main, std::string_view a,
                                                  std::string_view b, std::string_view replacement) {
    const auto atA = main.find(a);
    const auto atB = main.find(b);
    if (atA == std::string_view::npos || atB == std::string_view::npos || atB < atA + a.size()) {
        throw std::invalid_argument(
            fmt::format("ReplaceStringBetween: \"{}\" needs \"{}\" followed by \"{}\"", main, a, b));
    }
    const auto start = atA + a.size();
    const std::string_view between = main.substr(start, atB - start);
    // An empty search text would match without moving forward, and replaceAll would loop forever;
    // hence the early return.
    return between.empty() ? std::string(main) : replaceAll(main, between, replacement);
}
