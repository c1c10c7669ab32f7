#pragma once
// A headless session script: one command per line, `#` starts a comment. parse() checks
// every line before anything runs, so a typo on line 40 never leaves a half-played session.
#include <filesystem>
#include <string>
#include <variant>
#include <vector>

namespace app {

struct ScriptLine {
    int number = 0;
    std::string command;
    std::vector<std::string> args;
};

struct ScriptError {
    std::string message;
};

class SessionScript {
public:
    static std::variant<SessionScript, ScriptError> parse(const std::string& text);
    static std::variant<SessionScript, ScriptError> load(const std::filesystem::path& file);

    const std::vector<ScriptLine>& lines() const { return lines_; }

private:
    std::vector<ScriptLine> lines_;
};

} // namespace app
