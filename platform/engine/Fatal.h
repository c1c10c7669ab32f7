#pragma once
// A programming error that would otherwise run on into undefined behaviour (a service that
// was never installed, an empty Ref dereferenced) stops the run with a message on stderr, in
// every build type: a release build fails as plainly as a debug one, at the faulty call.
// Cheap internal invariants stay `assert`s.
#include <string>

namespace plat {

[[noreturn]] void fatal(const std::string& message);

} // namespace plat
