#pragma once
// Locales that the tests need but a fresh machine may not have installed, compiled once with
// localedef into a folder below the temporary directory that LOCPATH can point at.
#include <filesystem>
#include <optional>

namespace kyrtest {

class CompiledLocales {
public:
    // The folder holding de_DE.UTF-8 and fr_FR.UTF-8; none when localedef cannot build them.
    static std::optional<std::filesystem::path> folder();
};

} // namespace kyrtest
