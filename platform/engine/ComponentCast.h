#pragma once
// "Is this component a T?", the question behind every getComponent. dynamic_cast answers it by
// walking the class hierarchy and comparing type names, and the screen's controls ask it on every
// frame; so it is asked once for each pair of a component's own type and T, and the answer kept
// in a table. Main thread only, as everything that finds components is.
#include "platform/engine/Component.h"

#include <cstddef>
#include <type_traits>
#include <vector>

namespace plat {

class ComponentCast {
public:
    template <class T> static T* to(Component& component) {
        if constexpr (std::is_same_v<T, Component>) {
            return &component;
        } else if constexpr (std::is_base_of_v<Component, T>) {
            signed char& answer = answerFor(answers<T>(), component.kind());
            if (answer == kUnknown) [[unlikely]] {
                answer = dynamic_cast<T*>(&component) != nullptr ? kYes : kNo;
            }
            return answer == kYes ? static_cast<T*>(&component) : nullptr;
        } else {
            // An interface outside the component hierarchy: rare enough to ask each time.
            return dynamic_cast<T*>(&component);
        }
    }

private:
    static constexpr signed char kUnknown = -1;
    static constexpr signed char kNo = 0;
    static constexpr signed char kYes = 1;

    // Whether a component of each kind is a T, by kind.
    template <class T> static std::vector<signed char>& answers() {
        static std::vector<signed char> byKind;
        return byKind;
    }
    static signed char& answerFor(std::vector<signed char>& byKind, std::size_t kind) {
        if (kind >= byKind.size()) [[unlikely]] {
            byKind.resize(kind + 1, kUnknown);
        }
        return byKind[kind];
    }
};

} // namespace plat
