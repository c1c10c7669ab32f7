#pragma once
// A broken content file: the message names the file, the entry and what is wrong.
#include <stdexcept>
#include <string>

namespace plat {

class ContentError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

} // namespace plat
