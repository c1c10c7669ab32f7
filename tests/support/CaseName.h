#pragma once
// Names parameterised cases so that ctest -R can pick one: the case's number, then its own
// `name` when it has one, else the case as gtest prints it (a PrintTo beside the case's type
// makes that readable), with every run of other characters made one '_'. The number keeps the
// names unique whatever the text.
#include <gtest/gtest.h>

#include <cctype>
#include <string>

namespace kyrtest {

struct CaseName {
    static constexpr std::size_t kLongest = 48;

    template <class P> std::string operator()(const ::testing::TestParamInfo<P>& info) const {
        if constexpr (requires { std::string(info.param.name); }) {
            return named(info.index, std::string(info.param.name));
        } else {
            return named(info.index, ::testing::PrintToString(info.param));
        }
    }

    static std::string named(std::size_t index, const std::string& text) {
        std::string name = std::to_string(index);
        bool gap = true;
        for (const char c : text) {
            if (name.size() >= kLongest) {
                break;
            }
            if (std::isalnum(static_cast<unsigned char>(c)) != 0) {
                name += (gap ? "_" : "") + std::string(1, c);
                gap = false;
            } else {
                gap = true;
            }
        }
        return name;
    }
};

} // namespace kyrtest
