#pragma once
// Things other than a regular file, made where a data file goes: what a phone or a desktop leaves in
// a data folder now and then.
#include <filesystem>
#include <string>

namespace kyrtest {

enum class OddFile { Pipe, Directory, SymlinkLoop, Device, Socket };

// Makes `kind` at `path`; false (errno set) where the machine does not let it be made.
bool makeOddFile(const std::filesystem::path& path, OddFile kind);

// How the game names it: "a pipe", "a directory"...
std::string oddFileText(OddFile kind);

// An odd thing in the place of the data file `name`, as a test case.
struct OddPlace {
    const char* name;
    OddFile kind;
};

// "save_db_wal_Pipe": the case as a test's name.
std::string testNameOf(const OddPlace& place);

} // namespace kyrtest
