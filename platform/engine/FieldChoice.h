#pragma once
// Reading a field that holds one of a fixed set of names (a wrap mode, an easing curve) into an
// enumeration; any other text is a ContentError that lists the names the field takes.
#include "platform/engine/FieldReader.h"

#include <algorithm>
#include <string>
#include <utility>
#include <vector>

namespace plat {

template <class E> using ChoiceNames = std::vector<std::pair<const char*, E>>;

template <class E>
E readChoice(const FieldReader& fields, const std::string& field, const ChoiceNames<E>& names, E fallback) {
    if (!fields.has(field)) {
        return fallback;
    }
    const auto text = fields.get<std::string>(field);
    auto it =
        std::find_if(names.begin(), names.end(), [&](const auto& entry) { return text == entry.first; });
    if (it == names.end()) {
        std::string expected;
        for (const auto& entry : names) {
            expected += (expected.empty() ? "" : ", ") + std::string(entry.first);
        }
        fields.fail(field, "\"" + text + "\" is not one of " + expected);
    }
    return it->second;
}

} // namespace plat
