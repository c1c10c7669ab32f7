#pragma once
// A count with its noun for messages people read: "1 point", "3 points", "0 errors".
#include <string>
#include <string_view>

namespace plat {

// `many` is the plural where adding an "s" does not make it.
inline std::string counted(long long count, std::string_view one, std::string_view many = {}) {
    std::string text = std::to_string(count) + " ";
    if (count == 1 || count == -1) {
        return text.append(one);
    }
    return many.empty() ? text.append(one).append("s") : text.append(many);
}

} // namespace plat
