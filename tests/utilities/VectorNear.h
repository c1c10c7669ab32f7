/*
 * Lets tests check computed vectors with EXPECT_TRUE and still see the numbers when a check fails.
 */
#pragma once
// Component-wise comparison of glm vectors within a tolerance, with both vectors in the message.
#include <glm/glm.hpp>
#include <gtest/gtest.h>

#include <sstream>

namespace kyrtest {

// N is deduced from the first argument, which lets callers write the second as a braced list.
template <glm::length_t N>
::testing::AssertionResult vectorNear(const glm::vec<N, float>& actual, const glm::vec<N, float>& expected,
                                      float tolerance = 1e-4f) {
    bool near = true;
    std::ostringstream text;
    text << "actual (";
    for (glm::length_t i = 0; i < N; ++i) {
        // The bound is inclusive, and a NaN component fails because comparisons with NaN are
        // false.
        near = near && std::abs(actual[i] - expected[i]) <= tolerance;
        text << (i > 0 ? ", " : "") << actual[i];
    }
    text << ") expected (";
    for (glm::length_t i = 0; i < N; ++i) {
        text << (i > 0 ? ", " : "") << expected[i];
    }
    text << ")";
    return near ? ::testing::AssertionSuccess() : ::testing::AssertionFailure() << text.str();
}

} // namespace kyrtest
