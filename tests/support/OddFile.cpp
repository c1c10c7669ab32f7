/*
 * Makes each kind of odd file with the system call that fits it, and gives the kind its wording
 * for messages and for test names. A failed call is reported as false, with the reason in errno.
 * Both wordings come from one table that is indexed by the kind.
 */
#include "tests/support/OddFile.h"

#include <algorithm>
#include <cctype>
#include <cstring>
#include <sys/socket.h>
#include <sys/stat.h>
#include <sys/sysmacros.h>
#include <sys/un.h>
#include <unistd.h>

namespace kyrtest {

namespace {

// A socket file stays after its descriptor closes.
bool makeSocket(const std::filesystem::path& path) {
    sockaddr_un address{};
    address.sun_family = AF_UNIX;
    // The closing null needs a byte too, so a path exactly as long as sun_path is already refused;
    // strcpy below checks no length.
    if (path.string().size() >= sizeof address.sun_path) {
        errno = ENAMETOOLONG;
        return false;
    }
    std::strcpy(address.sun_path, path.c_str());
    const int fd = ::socket(AF_UNIX, SOCK_STREAM, 0);
    const bool bound = fd >= 0 && ::bind(fd, reinterpret_cast<sockaddr*>(&address), sizeof address) == 0;
    if (fd >= 0) {
        ::close(fd);
    }
    return bound;
}

} // namespace

bool makeOddFile(const std::filesystem::path& path, OddFile kind) {
    switch (kind) {
    case OddFile::Pipe:
        return ::mkfifo(path.c_str(), 0600) == 0;
    case OddFile::Directory:
        return ::mkdir(path.c_str(), 0700) == 0;
    case OddFile::SymlinkLoop:
        // The target is the link's own file name, resolved in the link's folder: a link save.db
        // points to save.db, so following it never reaches a file.
        return ::symlink(path.filename().c_str(), path.c_str()) == 0;
    case OddFile::Device:
        // The null device: opening it would succeed, and every write would vanish.
        return ::mknod(path.c_str(), S_IFCHR | 0600, makedev(1, 3)) == 0;
    case OddFile::Socket:
        return makeSocket(path);
    }
    return false;
}

namespace {

struct Names {
    const char* text;
    const char* name;
};

Names namesOf(OddFile kind) {
    // The rows must stand in the order of OddFile's values, as the value is the index: Device is 3
    // and finds "a device".
    constexpr Names names[] = {{"a pipe", "Pipe"},
                               {"a directory", "Directory"},
                               {"a symlink loop", "SymlinkLoop"},
                               {"a device", "Device"},
                               {"a socket", "Socket"}};
    return names[static_cast<int>(kind)];
}

} // namespace

std::string oddFileText(OddFile kind) {
    return namesOf(kind).text;
}

// GoogleTest wants only letters, digits and underscores in a parameterised test's name, so
// "save.db-wal" becomes "save_db_wal". The cast matters because isalnum is undefined for negative
// char values.
std::string testNameOf(const OddPlace& place) {
    std::string name = place.name;
    std::replace_if(
        name.begin(), name.end(), [](char c) { return std::isalnum(static_cast<unsigned char>(c)) == 0; },
        '_');
    return name + "_" + namesOf(place.kind).name;
}

} // namespace kyrtest
