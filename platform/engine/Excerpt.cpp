/*
 * Shortens text for messages and replaces control characters, working on bytes.
 */
#include "platform/engine/Excerpt.h"

namespace plat {

std::string Excerpt::of(std::string_view text) {
    constexpr std::string_view mark = "...";
    std::size_t keep = text.size();
    if (text.size() > kLongest) {
        // The mark counts towards the limit: 100 bytes keep at most 57, plus 3 for the mark, 60 in
        // all.
        keep = kLongest - mark.size();
        // Never half a UTF-8 character.
        while (keep > 0 && (static_cast<unsigned char>(text[keep]) & 0xC0) == 0x80) {
            --keep;
        }
    }
    std::string shown;
    shown.reserve(keep + mark.size());
    for (const char c : text.substr(0, keep)) {
        shown += static_cast<unsigned char>(c) < 0x20 || c == 0x7f ? '?' : c;
    }
    return keep < text.size() ? shown + std::string(mark) : shown;
}

} // namespace plat
