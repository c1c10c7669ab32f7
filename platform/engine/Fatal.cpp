/*
 * Prints the message to stderr, flushes it and aborts, so control never returns.
 */
#include "platform/engine/Fatal.h"

#include <cstdio>
#include <cstdlib>

namespace plat {

void fatal(const std::string& message) {
    std::fprintf(stderr, "fatal: %s\n", message.c_str());
    std::fflush(stderr);
    std::abort();
}

} // namespace plat
