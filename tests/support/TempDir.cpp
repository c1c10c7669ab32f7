/*
 * Creates a directory under a generated name, trying new names until one is free, and removes it
 * with its contents on destruction.
 */
#include "tests/support/TempDir.h"

#include <atomic>
#include <cstdint>
#include <mutex>
#include <random>
#include <string>
#include <system_error>
#include <unistd.h>

namespace kyrtest {

namespace {

// Process id, a per-process counter and a random number keep names apart across parallel test
// processes and repeated runs.
std::filesystem::path candidatePath(std::string_view prefix, const std::filesystem::path& base) {
    // The generator is not thread-safe and needs this lock; the atomic counter does not.
    static std::mutex randomMutex;
    static std::mt19937_64 random{std::random_device{}()};
    static std::atomic<unsigned> counter{0};
    std::uint64_t salt = 0;
    {
        const std::lock_guard lock{randomMutex};
        salt = random();
    }
    std::string name{prefix};
    name += '-' + std::to_string(::getpid()) + '-' + std::to_string(counter++) + '-' + std::to_string(salt);
    return base / name;
}

} // namespace

TempDir::TempDir(std::string_view prefix) : TempDir(prefix, std::filesystem::temp_directory_path()) {}

TempDir::TempDir(std::string_view prefix, const std::filesystem::path& base) {
    for (;;) {
        path_ = candidatePath(prefix, base);
        // False means the directory already exists, so another name is tried. Other failures, such
        // as a missing base, throw and end the loop.
        if (std::filesystem::create_directory(path_)) {
            return;
        }
    }
}

TempDir::~TempDir() {
    std::error_code ignored;
    // The error-code overload keeps a failed removal from throwing out of the destructor.
    std::filesystem::remove_all(path_, ignored);
}

} // namespace kyrtest
