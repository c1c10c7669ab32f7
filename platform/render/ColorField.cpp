/*
 * Turns colour text into four float channels; both public readers share one strict parser, so
 * fields and list items obey the same format.
 */
#include "platform/render/ColorField.h"

#include <cstdlib>

namespace plat {

namespace {

Color parse(const FieldReader& fields, const std::string& field, const std::string& text) {
    const bool wellFormed = text.size() == 9 && text[0] == '#' &&
                            text.find_first_not_of("0123456789abcdefABCDEF", 1) == std::string::npos;
    if (!wellFormed) {
        fields.fail(field, "expected a colour written #RRGGBBAA, not \"" + text + "\"");
    }
    // Channel k starts at character 1 + 2k: in "#FF8000FF" channel 1 reads "80", which is 128 /
    // 255, about 0.5. The digits were checked above, so strtol cannot meet anything else.
    auto channel = [&](int k) {
        return std::strtol(text.substr(1 + 2 * k, 2).c_str(), nullptr, 16) / 255.0f;
    };
    return {channel(0), channel(1), channel(2), channel(3)};
}

} // namespace

Color readColor(const FieldReader& fields, const std::string& field) {
    return parse(fields, field, fields.get<std::string>(field));
}

Color readColor(const FieldReader& entry) {
    return parse(entry, "", entry.value<std::string>());
}

} // namespace plat
