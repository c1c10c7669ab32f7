/*
 * Builds a shell command line from the arguments, runs it through popen and returns the output
 * with the exit status; the file helpers handle whole files and report no failure, so a missing
 * file reads as empty.
 */
#include "tests/app/KyrronProcess.h"

#include <sys/wait.h>

#include <array>
#include <cstdio>
#include <fstream>
#include <sstream>

namespace kyrtest {

// Between single quotes the shell takes all but the quote itself literally, so a quote closes the
// string, adds an escaped one and reopens it: it's becomes 'it'\''s'.
std::string quoted(const std::string& arg) {
    std::string out = "'";
    for (char c : arg) {
        out += c == '\'' ? std::string("'\\''") : std::string(1, c);
    }
    return out + "'";
}

ProcessResult runKyrron(const std::vector<std::string>& args) {
    std::string command = quoted(KYRRON_BINARY);
    for (const auto& arg : args) {
        command += " " + quoted(arg);
    }
    return runCommand(command);
}

ProcessResult runCommand(const std::string& command) {
    ProcessResult result;
    FILE* pipe = popen((command + " 2>&1").c_str(), "r");
    if (pipe == nullptr) {
        return result;
    }
    std::array<char, 4096> buffer{};
    std::size_t n = 0;
    while ((n = fread(buffer.data(), 1, buffer.size(), pipe)) > 0) {
        result.output.append(buffer.data(), n);
    }
    const int raw = pclose(pipe);
    // WEXITSTATUS has a meaning only after a normal exit; a shell ended by a signal gives -1, as a
    // failed popen does.
    result.status = WIFEXITED(raw) ? WEXITSTATUS(raw) : -1;
    return result;
}

std::string readFile(const std::filesystem::path& file) {
    std::ifstream in(file, std::ios::binary);
    std::ostringstream text;
    text << in.rdbuf();
    return text.str();
}

void writeFile(const std::filesystem::path& file, const std::string& text) {
    std::ofstream(file) << text;
}

} // namespace kyrtest
