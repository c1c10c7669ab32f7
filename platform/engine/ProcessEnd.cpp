/*
 * Holds one process-wide flag that starts false and begin sets.
 */
#include "platform/engine/ProcessEnd.h"

namespace plat {

namespace {

bool g_begun = false;

} // namespace

void ProcessEnd::begin() {
    g_begun = true;
}

bool ProcessEnd::begun() {
    return g_begun;
}

} // namespace plat
