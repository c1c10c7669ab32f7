#pragma once
// Reads a session script: one command per line, `#` starts a comment. Every line is read into its
// command before anything runs, so a typo on line 40 never leaves a half-played session, and a
// malformed line is reported with its number and what is wrong with it.
#include "app/ScriptCommand.h"

#include <filesystem>
#include <string>
#include <variant>

namespace app {

class ScriptParser {
public:
    // Relative file names in the script are taken from `baseDir`.
    static std::variant<SessionScript, ScriptError> parse(const std::string& text,
                                                          const std::filesystem::path& baseDir = {});
    // The script's own folder is its base folder.
    static std::variant<SessionScript, ScriptError> load(const std::filesystem::path& file);
};

} // namespace app
