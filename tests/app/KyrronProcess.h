#pragma once
// Runs the real kyrron executable and collects its exit status and output.
#include <filesystem>
#include <string>
#include <vector>

namespace kyrtest {

struct ProcessResult {
    int status = -1;
    std::string output; // stdout and stderr together
};

ProcessResult runKyrron(const std::vector<std::string>& args);
// A shell command line; `quoted` makes one argument safe to put in it.
ProcessResult runCommand(const std::string& command);
std::string quoted(const std::string& arg);
std::string readFile(const std::filesystem::path& file);
void writeFile(const std::filesystem::path& file, const std::string& text);

} // namespace kyrtest
