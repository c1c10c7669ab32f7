#pragma once
// Searches and edits of arrays and lists: find by a condition, the first few matches, a shuffle
// drawn from the world's generator, appends with an existence check, identity look-ups and the
// nearest integer. Elements are handles or values as CollectionElement describes.
#include "utilities/CollectionElement.h"

#include <cstdint>
#include <cstdlib>
#include <functional>
#include <limits>
#include <ranges>
#include <span>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

template <class T> using AddListCallBack = std::function<void(const T& pObject)>;

class ArrayExtension {
public:
    // The first element that satisfies the condition; empty handles are skipped without asking
    // it. Empty when nothing matches.
    template <class R, class Condition>
    requires CollectionElement::searchable<R>
    static CollectionElement::Found<R> Find(R&& array, Condition condition) {
        for (auto&& e : array) {
            if (CollectionElement::present(e) && std::invoke(condition, std::as_const(e))) {
                return CollectionElement::found<R>(e);
            }
        }
        return {};
    }

    // Every element that satisfies the condition, in order; empty handles are skipped.
    template <class R, class Condition>
    requires CollectionElement::searchable<R>
    static std::vector<CollectionElement::Found<R>> FindAll(R&& array, Condition condition) {
        std::vector<CollectionElement::Found<R>> matches;
        for (auto&& e : array) {
            if (CollectionElement::present(e) && std::invoke(condition, std::as_const(e))) {
                matches.push_back(CollectionElement::found<R>(e));
            }
        }
        return matches;
    }

    // The matches in order, every element being asked. With a positive quantity the scan stops
    // at the first match beyond the quantity, so elements after it are not asked.
    template <class R, class Condition>
    requires CollectionElement::searchable<R>
    static std::vector<CollectionElement::Found<R>> FindQuantity(R&& list, int quantity,
                                                                 Condition condition) {
        std::vector<CollectionElement::Found<R>> matches;
        for (auto&& e : list) {
            if (!std::invoke(condition, std::as_const(e))) {
                continue;
            }
            if (quantity > 0 && std::cmp_greater_equal(matches.size(), quantity)) {
                break;
            }
            matches.push_back(CollectionElement::found<R>(e));
        }
        return matches;
    }

    // In place, from the last position down: position i - 1 swaps with one drawn uniformly from
    // [0, i) by the current world's generator, so a seeded world shuffles the same way each run.
    template <std::ranges::random_access_range R>
    requires std::ranges::sized_range<R>
    static void Shuffle(R&& list) {
        const auto first = std::ranges::begin(list);
        for (auto i = static_cast<int>(std::ranges::size(list)); i > 1; --i) {
            std::ranges::iter_swap(first + randomBelow(i), first + (i - 1));
        }
    }

    // Appends the elements of `another` in order, after each append telling the callback if one
    // is given. With checkExist an element already in `list` (appended ones included) is skipped.
    template <class T, std::ranges::input_range R>
    static void addFromList(std::vector<T>& list, const R& another, const AddListCallBack<T>& callback = {},
                            bool checkExist = false) {
        for (const T& e : another) {
            if (checkExist && contains(list, e)) {
                continue;
            }
            list.push_back(e);
            if (callback) {
                callback(list.back());
            }
        }
    }

    // Whether an element names the same object as `e`.
    template <std::ranges::input_range R, ObjectHandle E>
    requires ObjectHandle<std::ranges::range_value_t<R>>
    static bool checkExist(const R& array, const E& e) { return findIndex(array, e) != -1; }

    // The position of the first element naming the same object as `e`; -1 when none does.
    template <std::ranges::input_range R, ObjectHandle E>
    requires ObjectHandle<std::ranges::range_value_t<R>>
    static int findIndex(const R& array, const E& e) {
        int index = 0;
        for (const auto& element : array) {
            if (CollectionElement::same<std::ranges::range_value_t<R>>(element, e)) {
                return index;
            }
            ++index;
        }
        return -1;
    }

    // The position of the first text equal to `v`; 0, like a match at the front, when none is.
    static int findIndex(std::span<const std::string> array, std::string_view v);

    // The element nearest to `target` (the first on ties), distances taken in 64 bits so that
    // the ends of the int range compare correctly; 2147483647 for an empty sequence.
    template <std::ranges::input_range R>
    requires std::same_as < std::ranges::range_value_t<R>,
    int > static int ClosestTo(const R& collection, int target) {
        int closest = std::numeric_limits<int>::max();
        std::int64_t best = std::numeric_limits<std::int64_t>::max();
        for (const int e : collection) {
            const std::int64_t distance = std::abs(std::int64_t{e} - target);
            if (distance < best) {
                best = distance;
                closest = e;
            }
        }
        return closest;
    }

private:
    template <class T> static bool contains(const std::vector<T>& list, const T& e) {
        for (const T& element : list) {
            if (CollectionElement::same(element, e)) {
                return true;
            }
        }
        return false;
    }

    // Uniform in [0, bound) from the current world's generator.
    static int randomBelow(int bound);
};
