#pragma once
// Names a group in authored data; behaves as its group name wherever a text is expected.
#include <any>
#include <functional>
#include <string>

namespace Vyn::Audio {

struct AudioGroupSelector {
    // Marks the name as a music group for authoring tools; nothing at run time reads it.
    bool isMusic = false;
    std::string groupName;

    AudioGroupSelector() = default;
    AudioGroupSelector(std::string name) : groupName(std::move(name)) {}
    AudioGroupSelector(const char* name) : groupName(name) {}

    operator const std::string&() const { return groupName; }

    friend bool operator==(const AudioGroupSelector& selector, const std::string& text) {
        return selector.groupName == text;
    }

    // True only for a text equal to the name, as the text comparisons are.
    bool Equals(const std::any& other) const;
    const std::string& ToString() const { return groupName; }
};

} // namespace Vyn::Audio

template <> struct std::hash<Vyn::Audio::AudioGroupSelector> {
    std::size_t operator()(const Vyn::Audio::AudioGroupSelector& selector) const noexcept {
        return std::hash<std::string>{}(selector.groupName);
    }
};
