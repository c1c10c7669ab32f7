#pragma once
// A name in the data directory that the game writes (the log, the lock, the stores and their
// companions, the events file, the kept remote values). Whatever sits there, opening it never waits:
// a pipe, a device, a socket, a directory or a symlink that leads nowhere takes the file's place only
// until it is set aside under NAME.unusable-<time>, kept for a look and never deleted.
#include <filesystem>
#include <optional>
#include <string>
#include <string_view>

namespace plat {

class DataFile {
public:
    // What stands at `file` instead of a regular file ("a pipe", "a directory", "a symlink loop"...),
    // or nothing when the name is free or leads to a regular file.
    static std::optional<std::string> unusableKind(const std::filesystem::path& file);

    // Moves whatever unusable thing stands at `file` aside. The one log line that says what was
    // done (or that it could not be done, and why), or nothing when the name was usable already.
    static std::optional<std::string> clear(const std::filesystem::path& file);

    // `file` with ".<tag>-<UTC time>" added, and "-2", "-3"... while that name is taken.
    static std::filesystem::path asideName(const std::filesystem::path& file, std::string_view tag);

    // A descriptor open on `file` with `flags` (and O_CLOEXEC), made without waiting on whatever is
    // there (a pipe that nobody reads fails with ENXIO), or -1 with errno set.
    static int open(const std::filesystem::path& file, int flags);

    // "a pipe", "a device"... for a file mode.
    static std::string kindOf(unsigned mode);

    // `file` with `suffix` added to its name: a store's "-wal", a file set aside's stamp.
    static std::filesystem::path withSuffix(const std::filesystem::path& file, std::string_view suffix);
};

} // namespace plat
