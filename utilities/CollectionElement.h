#pragma once
// How the collection helpers see an element. A handle (raw or smart pointer, plat::Ref) refers to
// an object and may be empty; it is handed to conditions and returned as it is, and two handles are
// the same element when they name the same object. Any other element is a value that is always
// there; conditions read it in place, results point at it in its container, and equality is ==.
#include <concepts>
#include <ranges>
#include <type_traits>

template <class E>
concept ObjectHandle = std::is_pointer_v<E> || requires(const E& e) {
    e.get();
    static_cast<bool>(e);
};

class CollectionElement {
public:
    // What a search of the range R gives back for one element.
    template <std::ranges::range R>
    using Found =
        std::conditional_t<ObjectHandle<std::ranges::range_value_t<R>>, std::ranges::range_value_t<R>,
                           std::remove_reference_t<std::ranges::range_reference_t<R>>*>;

    // A result that points into a range is only kept while the range lives: temporaries of
    // values are refused.
    template <class R>
    static constexpr bool searchable = std::ranges::input_range<R> &&
                                       (ObjectHandle<std::ranges::range_value_t<R>> ||
                                        std::ranges::borrowed_range<R>);

    template <class E> static bool present(const E& e) {
        if constexpr (ObjectHandle<E>) {
            return static_cast<bool>(e);
        } else {
            return true;
        }
    }

    template <std::ranges::range R, class E> static Found<R> found(E& e) {
        if constexpr (ObjectHandle<std::remove_cv_t<E>>) {
            return e;
        } else {
            return &e;
        }
    }

    template <class E> static bool same(const E& a, const E& b) {
        if constexpr (ObjectHandle<E>) {
            return target(a) == target(b);
        } else {
            return a == b;
        }
    }

private:
    template <ObjectHandle E> static auto target(const E& e) {
        if constexpr (std::is_pointer_v<E>) {
            return e;
        } else {
            return e.get();
        }
    }
};
