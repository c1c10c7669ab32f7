#include "tests/utilities/CompiledLocales.h"

#include <unistd.h>

#include <array>
#include <cstdlib>
#include <string>
#include <system_error>

namespace kyrtest {

namespace {

constexpr std::array<const char*, 2> kLocales = {"de_DE", "fr_FR"};

bool holdsAll(const std::filesystem::path& folder) {
    for (const char* locale : kLocales) {
        if (!std::filesystem::exists(folder / (std::string(locale) + ".UTF-8") / "LC_NUMERIC")) {
            return false;
        }
    }
    return true;
}

bool compileInto(const std::filesystem::path& folder) {
    for (const char* locale : kLocales) {
        const std::string command = std::string("localedef -i ") + locale + " -f UTF-8 '" +
                                    (folder / (std::string(locale) + ".UTF-8")).string() +
                                    "' >/dev/null 2>&1";
        [[maybe_unused]] const int status = std::system(command.c_str());
    }
    return holdsAll(folder);
}

} // namespace

std::optional<std::filesystem::path> CompiledLocales::folder() {
    const auto temporary = std::filesystem::temp_directory_path();
    const auto shared = temporary / ("kyrron-test-locales-" + std::to_string(getuid()));
    if (holdsAll(shared)) {
        return shared;
    }
    // Test processes run in parallel: each builds its own copy and the first rename wins.
    const auto own = temporary / ("kyrron-test-locales-" + std::to_string(getpid()));
    std::filesystem::create_directories(own);
    const bool built = compileInto(own);
    std::error_code ignored;
    if (built) {
        std::filesystem::rename(own, shared, ignored);
    }
    std::filesystem::remove_all(own, ignored);
    return holdsAll(shared) ? std::optional(shared) : std::nullopt;
}

} // namespace kyrtest

// glibc builds a list from LOCPATH in every newlocale call and never frees it; only processes that
// set LOCPATH, as these tests do, see it. Read by LeakSanitizer, ignored in builds without it.
// NOLINTNEXTLINE(bugprone-reserved-identifier): the name LeakSanitizer looks for.
extern "C" const char* __lsan_default_suppressions() {
    return "leak:__argz_add_sep\n";
}
