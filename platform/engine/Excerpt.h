#pragma once
// A piece of outside text (a script line's word, a command-line argument, the path of a content
// entry) as a message shows it: cut to a readable length, the cut marked, control characters
// shown as '?', so that a megabyte-long argument gives a one-line message.
#include <cstddef>
#include <string>
#include <string_view>

namespace plat {

class Excerpt {
public:
    static constexpr std::size_t kLongest = 60;

    static std::string of(std::string_view text);
    // The excerpt in double quotes.
    static std::string quoted(std::string_view text) { return "\"" + of(text) + "\""; }
};

} // namespace plat
