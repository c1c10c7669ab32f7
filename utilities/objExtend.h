#pragma once
// Short display text for numbers of any size and back: 1234567 -> 1.23M, 1.5aa -> 1500000000000000
// (units K, M, B, T, then aa ... at, each 1000 times the one before); hours text for durations;
// and a member-wise copy of an object onto another of its type.
#include <string>
#include <string_view>
#include <tuple>
#include <type_traits>

class objExtend {
public:
    // The abbreviated form of integer text, which may itself be abbreviated or dot-grouped.
    // The length of the expanded text (a sign and leading zeros count) picks the unit; text
    // longer than the last unit covers comes back in plain digits. Text that does not expand
    // to an integer raises FormatError.
    static std::string ToKMBTA(std::string_view numstr);
    // Expands abbreviated or dot-grouped text into plain digits: 1.5K -> 1500, 1.234.567 -> 1234567.
    // A two-letter unit with no room for its letters raises FormatError.
    static std::string clearDot(std::string_view v);
    // Seconds as hours of the day with one or two decimals in the current culture: 5400 -> 1.5H.
    static std::string toTimeHour(int v);

    // Copies every public property and then every public field of `source` onto `target`. A type
    // names them as tuples of getter and setter pairs and of data members:
    //   static constexpr auto publicProperties = std::make_tuple(std::pair{&T::width, &T::setWidth});
    //   static constexpr auto publicFields = std::make_tuple(&T::name);
    // An aggregate that names none has only public fields and is copied whole.
    template <class T> static void CopyAllTo(const T& source, T& target);
};

template <class T> void objExtend::CopyAllTo(const T& source, T& target) {
    if constexpr (requires { T::publicProperties, T::publicFields; }) {
        std::apply(
            [&](const auto&... property) { ((target.*property.second)((source.*property.first)()), ...); },
            T::publicProperties);
        std::apply([&](const auto&... field) { ((target.*field = source.*field), ...); }, T::publicFields);
    } else {
        static_assert(std::is_aggregate_v<T> && std::is_copy_assignable_v<T>,
                      "CopyAllTo needs an aggregate or a type that names its public members");
        target = source;
    }
}
