/*
 * Exercises the list helpers of ArrayExtension: searching, shuffling, appending without repeats
 * and picking the nearest number. Most searches run over Items, which turns a short pattern into a
 * list of pointers, and names() turns the result back into letters, so a case reads as text in and
 * text out. Parameterized cases cover the ordinary inputs, and the plain tests beside them cover
 * other element kinds such as values, shared pointers and references to components. Shuffling and
 * component references need a TestWorld, since they depend on the world's generator and on
 * destroying objects.
 */
#include "utilities/ArrayExtension.h"
#include "tests/support/CaseName.h"

#include "platform/engine/Random.h"
#include "tests/support/TestWorld.h"

#include <gtest/gtest.h>

#include <array>
#include <limits>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace {

// Names are single letters where names() prints them, because it shows just the first character.
struct Item {
    std::string name;
    bool wanted = false;
};

// Dereferences without a check, so it suits only lists without empty slots; the FindQuantity
// patterns that use it contain no '-'.
bool isWanted(const Item* item) {
    return item->wanted;
}

// Items a, b, c, ... as the pattern says: 'y' wanted, 'n' not, '-' an empty slot.
class Items {
public:
    // Letters follow the position in the pattern, empty slots included: "-y" gives a null and then
    // b, not a.
    explicit Items(std::string_view pattern) {
        for (std::size_t i = 0; i < pattern.size(); ++i) {
            if (pattern[i] == '-') {
                pointers.push_back(nullptr);
                continue;
            }
            // Each item has its own allocation, so the raw pointers stay valid while owned_ grows.
            // They last only as long as this Items object.
            owned_.push_back(
                std::make_unique<Item>(Item{std::string(1, static_cast<char>('a' + i)), pattern[i] == 'y'}));
            pointers.push_back(owned_.back().get());
        }
    }
    std::vector<Item*> pointers;

private:
    std::vector<std::unique_ptr<Item>> owned_;
};

// Writes '-' for a null entry, the same sign the patterns use, so empty slots in a result stay
// visible.
std::string names(const std::vector<Item*>& found) {
    std::string text;
    for (const Item* item : found) {
        text += item == nullptr ? '-' : item->name[0];
    }
    return text;
}

struct FindCase {
    std::string pattern;
    std::string first;   // empty: nothing found
    std::string matches; // FindAll
};

// GoogleTest finds this overload by the argument's namespace and uses it to print the parameter;
// it has to stay in the same namespace as the type.
void PrintTo(const FindCase& c, std::ostream* os) {
    *os << '"' << c.pattern << '"';
}

class ArrayExtensionFind : public ::testing::TestWithParam<FindCase> {};

TEST_P(ArrayExtensionFind, SkipsEmptySlotsWithoutAskingTheCondition) {
    const Items items(GetParam().pattern);
    const auto condition = [](const Item* item) {
        // Reports a null without ending the test, and the check in the next line then keeps it
        // from being dereferenced.
        EXPECT_NE(item, nullptr) << "an empty slot reached the condition";
        return item != nullptr && item->wanted;
    };

    const Item* first = ArrayExtension::Find(items.pointers, condition);
    // A null result is mapped to the empty string, which is how the cases write "nothing found".
    EXPECT_EQ(first == nullptr ? "" : first->name, GetParam().first);
    EXPECT_EQ(names(ArrayExtension::FindAll(items.pointers, condition)), GetParam().matches);
}

INSTANTIATE_TEST_SUITE_P(Cases, ArrayExtensionFind,
                         ::testing::Values(FindCase{"", "", ""}, FindCase{"-", "", ""},
                                           FindCase{"-y", "b", "b"}, FindCase{"nyny", "b", "bd"},
                                           FindCase{"y-y", "a", "ac"}, FindCase{"nnn", "", ""},
                                           FindCase{"--y-", "c", "c"}),
                         kyrtest::CaseName());

TEST(ArrayExtensionFindKinds, ValuesAreFoundInPlaceAndSmartHandlesComeBackAsThemselves) {
    std::vector<Item> values = {{"a", false}, {"b", true}, {"c", true}};
    // A pointer to a data member serves as the condition. The result points into the vector
    // itself, so it is compared by address and would dangle once the vector reallocates.
    Item* inPlace = ArrayExtension::Find(values, &Item::wanted);
    EXPECT_EQ(inPlace, &values[1]);
    const std::vector<Item>& constValues = values;
    // Searching a const vector yields pointers to const, so the elements cannot be changed through
    // the result.
    const std::vector<const Item*> all = ArrayExtension::FindAll(constValues, &Item::wanted);
    EXPECT_EQ(all, (std::vector<const Item*>{&values[1], &values[2]}));

    const std::vector<std::shared_ptr<Item>> shared = {nullptr, std::make_shared<Item>(Item{"x", true})};
    // The lambda dereferences its argument, so this also relies on the null first slot being
    // skipped. The result equals shared[1] as a handle, not as a copy of the item.
    EXPECT_EQ(ArrayExtension::Find(shared, [](const auto& item) { return item->wanted; }), shared[1]);
    EXPECT_EQ(ArrayExtension::Find(shared, [](const auto&) { return false; }), nullptr);
}

class ArrayExtensionFindRefs : public kyrtest::TestWorld {};

class Tag : public plat::Clonable<Tag> {
public:
    explicit Tag(int value = 0) : value(value) {}
    int value;
};

TEST_F(ArrayExtensionFindRefs, ADestroyedComponentIsAnEmptySlot) {
    // Both tags hold 1, so the condition cannot tell them apart and only the destruction below
    // decides which one is found.
    auto& first = world.createObject("First").addComponent<Tag>(1);
    auto& second = world.createObject("Second").addComponent<Tag>(1);
    // The references are taken before the object is destroyed, so the first one outlives its
    // component.
    const std::vector<plat::Ref<Tag>> refs = {first, second};
    world.destroy(first.object());

    const plat::Ref<Tag> found =
        ArrayExtension::Find(refs, [](const plat::Ref<Tag>& tag) { return tag->value == 1; });
    EXPECT_EQ(found.get(), &second);
}

struct QuantityCase {
    std::string pattern;
    int quantity;
    std::string matches;
    // How often the condition may be called, which shows where the search stopped.
    int asked;
};

void PrintTo(const QuantityCase& c, std::ostream* os) {
    *os << '"' << c.pattern << "\" quantity " << c.quantity;
}

class ArrayExtensionFindQuantity : public ::testing::TestWithParam<QuantityCase> {};

// The search ends only when one match too many turns up. For "yyyyy" with quantity 2 it asks a, b
// and c, drops c and returns "ab" after three calls.
TEST_P(ArrayExtensionFindQuantity, StopsAtTheFirstMatchBeyondTheQuantity) {
    const Items items(GetParam().pattern);
    int asked = 0;
    const auto found =
        ArrayExtension::FindQuantity(items.pointers, GetParam().quantity, [&](const Item* item) {
            ++asked;
            return isWanted(item);
        });
    EXPECT_EQ(names(found), GetParam().matches);
    EXPECT_EQ(asked, GetParam().asked);
}

// Zero and negative quantities set no limit. "ynnny" with 1 asks all five because the second match
// is the last item, and "nyny" with 5 simply runs out after four.
INSTANTIATE_TEST_SUITE_P(Cases, ArrayExtensionFindQuantity,
                         ::testing::Values(QuantityCase{"yyyyy", 2, "ab", 3},
                                           QuantityCase{"yyyyy", 0, "abcde", 5},
                                           QuantityCase{"yyyyy", -1, "abcde", 5},
                                           QuantityCase{"yynyy", 2, "ab", 4},
                                           QuantityCase{"ynnny", 1, "a", 5}, QuantityCase{"nyny", 5, "bd", 4},
                                           QuantityCase{"", 3, "", 0}),
                         kyrtest::CaseName());

// Unlike Find and FindAll, FindQuantity hands null entries to the condition, so a condition given
// to it must cope with null.
TEST(ArrayExtensionFindQuantityKinds, AsksEmptySlotsToo) {
    const Items items("y-n-");
    const auto empties =
        ArrayExtension::FindQuantity(items.pointers, 0, [](const Item* item) { return item == nullptr; });
    EXPECT_EQ(names(empties), "--");
}

class ArrayExtensionShuffle : public kyrtest::TestWorld {};

TEST_F(ArrayExtensionShuffle, SwapsEachLastPositionWithOneDrawnFromTheWorldsGenerator) {
    // Shuffle takes no generator, so the world's own is seeded to make the result predictable.
    world.random().seed(2024);
    std::vector<int> list = {0, 1, 2, 3, 4, 5, 6, 7};
    ArrayExtension::Shuffle(list);

    plat::Random replay(2024);
    std::vector<int> expected = {0, 1, 2, 3, 4, 5, 6, 7};
    // Repeats the expected algorithm from the back: with i = 8 a drawn position is swapped with
    // index 7, and so on down to i = 2, which makes seven draws. Changing the direction or the
    // range of the draws would give another order for the same seed.
    for (int i = 8; i > 1; --i) {
        std::swap(expected[replay.range(0, i)], expected[i - 1]);
    }
    EXPECT_EQ(list, expected);
    // Equal next values show that both generators have advanced equally far.
    EXPECT_EQ(world.random().value(), replay.value()) << "one draw per swap, no more";
}

TEST_F(ArrayExtensionShuffle, ShortListsDrawNothing) {
    world.random().seed(7);
    std::vector<std::string> empty;
    std::array<std::string, 1> one = {"only"};
    ArrayExtension::Shuffle(empty);
    ArrayExtension::Shuffle(one);
    EXPECT_EQ(one[0], "only");
    // A fresh generator with the same seed gives the same first value only if neither shuffle drew
    // anything.
    EXPECT_EQ(world.random().value(), plat::Random(7).value());
}

TEST_F(ArrayExtensionShuffle, EveryOrderOfThreeIsAboutEquallyLikely) {
    std::map<std::vector<char>, int> seen;
    constexpr int kRuns = 6000;
    for (int run = 0; run < kRuns; ++run) {
        std::vector<char> list = {'a', 'b', 'c'};
        ArrayExtension::Shuffle(list);
        ++seen[list];
    }
    // An order that never came up has no entry in the map, so the loop below could not notice it.
    ASSERT_EQ(seen.size(), 6u);
    for (const auto& [order, count] : seen) {
        // Each order is expected 1000 times with a standard deviation of about 29, so 120 allows
        // roughly four deviations of chance.
        EXPECT_NEAR(count, kRuns / 6.0, 120) << std::string(order.begin(), order.end());
    }
}

struct AddCase {
    std::string name;
    bool checkExist;
    std::string added; // which of x, y, z (from another) end up appended, in order
};

void PrintTo(const AddCase& c, std::ostream* os) {
    *os << c.name;
}

class ArrayExtensionAddFromList : public ::testing::TestWithParam<AddCase> {};

// list holds x; another is y, x, y, z: the repeated y and the x already there are what checkExist drops.
TEST_P(ArrayExtensionAddFromList, AppendsInOrderAndTellsTheCallbackOfEachAppend) {
    Item x{"x"}, y{"y"}, z{"z"};
    std::vector<Item*> list = {&x};
    const std::vector<Item*> another = {&y, &x, &y, &z};
    std::vector<Item*> told;
    // With checkExist the test must also see what this very call has appended: the first y goes
    // in, x is in the list from the start, the second y is now present too, and z is new, giving
    // "yz".
    ArrayExtension::addFromList<Item*>(
        list, another, [&](Item* const& e) { told.push_back(e); }, GetParam().checkExist);

    // The callback must hear of exactly the appended elements, in the same order, and of none that
    // were dropped.
    EXPECT_EQ(names(told), GetParam().added);
    EXPECT_EQ(names(list), "x" + GetParam().added);
}

INSTANTIATE_TEST_SUITE_P(Cases, ArrayExtensionAddFromList,
                         ::testing::Values(AddCase{"Everything", false, "yxyz"},
                                           AddCase{"NewOnesOnce", true, "yz"}),
                         [](const auto& info) { return info.param.name; });

TEST(ArrayExtensionAddFromListKinds, HandlesCompareByObjectValuesByEquality) {
    Item first{"same"}, second{"same"};
    std::vector<Item*> handles = {&first};
    // The braces pass an empty callback, so appending has to work without one.
    ArrayExtension::addFromList(handles, std::vector<Item*>{&second}, {}, true);
    EXPECT_EQ(handles.size(), 2u) << "another object with equal content is not already there";

    std::vector<std::string> values = {"same"};
    // Strings are compared by content, so "same" is dropped here although it is a different
    // object.
    ArrayExtension::addFromList(values, std::vector<std::string>{"same", "other"}, {}, true);
    EXPECT_EQ(values, (std::vector<std::string>{"same", "other"}));
}

TEST(ArrayExtensionIdentity, FindsTheSameObjectNotAnEqualOne) {
    Item a{"a"}, b{"b"}, twinOfB{"b"};
    const std::vector<Item*> array = {&a, nullptr, &b, &b};
    // b stands at 2 and 3 and the first position counts; the null at 1 is passed over without a
    // match.
    EXPECT_EQ(ArrayExtension::findIndex(array, &b), 2);
    // For handles a miss is -1, which keeps it apart from a match at the front.
    EXPECT_EQ(ArrayExtension::findIndex(array, &twinOfB), -1);
    EXPECT_EQ(ArrayExtension::findIndex(std::vector<Item*>{}, &a), -1);
    EXPECT_TRUE(ArrayExtension::checkExist(array, &a));
    EXPECT_FALSE(ArrayExtension::checkExist(array, &twinOfB));

    const auto shared = std::make_shared<Item>(Item{"s"});
    // The item at 0 has equal content but is another object, so the shared one is found at 1.
    const std::vector<std::shared_ptr<Item>> owners = {std::make_shared<Item>(Item{"s"}), shared};
    EXPECT_EQ(ArrayExtension::findIndex(owners, shared), 1);
}

struct TextIndexCase {
    std::vector<std::string> array;
    std::string v;
    int index;
};

void PrintTo(const TextIndexCase& c, std::ostream* os) {
    *os << '"' << c.v << '"';
}

class ArrayExtensionFindText : public ::testing::TestWithParam<TextIndexCase> {};

// For texts a miss gives 0, not -1, so a caller cannot tell from 0 alone whether the front
// matched; with an empty array 0 is not even a valid index.
TEST_P(ArrayExtensionFindText, IsZeroForTheFrontAndForNoMatch) {
    EXPECT_EQ(ArrayExtension::findIndex(GetParam().array, GetParam().v), GetParam().index) << GetParam().v;
}

// The comparison is case-sensitive, so "B" counts as a miss, and an empty text is an ordinary
// value that is found at 1.
INSTANTIATE_TEST_SUITE_P(Cases, ArrayExtensionFindText,
                         ::testing::Values(TextIndexCase{{"a", "b", "c"}, "a", 0},
                                           TextIndexCase{{"a", "b", "c"}, "c", 2},
                                           TextIndexCase{{"a", "b", "b"}, "b", 1},
                                           TextIndexCase{{"a", "b", "c"}, "x", 0},
                                           TextIndexCase{{"a", "b", "c"}, "B", 0},
                                           TextIndexCase{{"a", ""}, "", 1}, TextIndexCase{{}, "a", 0}),
                         kyrtest::CaseName());

struct ClosestCase {
    std::vector<int> collection;
    int target;
    int closest;
};

void PrintTo(const ClosestCase& c, std::ostream* os) {
    *os << c.collection.size() << " elements, target " << c.target;
}

class ArrayExtensionClosestTo : public ::testing::TestWithParam<ClosestCase> {};

TEST_P(ArrayExtensionClosestTo, PicksTheNearestAndTheFirstOnTies) {
    EXPECT_EQ(ArrayExtension::ClosestTo(GetParam().collection, GetParam().target), GetParam().closest);
}

constexpr int kMin = std::numeric_limits<int>::min();
constexpr int kMax = std::numeric_limits<int>::max();

// For target 7 both 5 and 9 are 2 away, so the one listed first wins. An empty collection gives
// kMax. The extreme cases need distances wider than int: from 0, kMin is 2147483648 away and kMax
// 2147483647, so kMax is nearer, while from -1 it is the other way round.
INSTANTIATE_TEST_SUITE_P(Cases, ArrayExtensionClosestTo,
                         ::testing::Values(ClosestCase{{1, 5, 9}, 7, 5}, ClosestCase{{9, 5, 1}, 7, 9},
                                           ClosestCase{{4, 7, 7}, 7, 7}, ClosestCase{{-3, 3}, 0, -3},
                                           ClosestCase{{}, 0, kMax}, ClosestCase{{kMin, kMax}, 0, kMax},
                                           ClosestCase{{kMin, 0}, kMax, 0}, ClosestCase{{kMin}, kMax, kMin},
                                           ClosestCase{{kMax, kMin}, -1, kMin}),
                         kyrtest::CaseName());

} // namespace
