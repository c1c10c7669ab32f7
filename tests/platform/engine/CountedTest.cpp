/*
 * Checks how a count is joined to its noun: 1 and -1 take the singular, an empty plural means the
 * singular with an "s", and a given plural is used as it stands.
 */
#include "platform/engine/Counted.h"

#include <gtest/gtest.h>

namespace {

struct CountCase {
    long long count;
    const char* one;
    const char* many;
    const char* text;
};

TEST(Counted, OneTakesTheSingularEveryOtherCountThePlural) {
    const CountCase cases[] = {
        {0, "point", "", "0 points"},       {1, "point", "", "1 point"},
        {2, "error", "", "2 errors"},       {-1, "level", "", "-1 level"},
        {1, "entry", "entries", "1 entry"}, {12, "entry", "entries", "12 entries"},
    };
    for (const CountCase& c : cases) {
        EXPECT_EQ(plat::counted(c.count, c.one, c.many), c.text);
    }
}

} // namespace
