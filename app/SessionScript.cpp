/*
 * Turns script text into numbered, checked lines. load() passes a file's text to parse(), which
 * drops comments, splits each line at whitespace and has ScriptCommands check it. The first bad
 * line ends the parse with its error, and no partial script is returned.
 */
#include "app/SessionScript.h"

#include "app/ScriptCommands.h"

#include "platform/engine/ContentFile.h"

#include <sstream>

namespace app {

std::variant<SessionScript, ScriptError> SessionScript::parse(const std::string& text) {
    SessionScript script;
    std::istringstream in(text);
    std::string raw;
    // Blank and comment lines are counted too, so the reported number matches the line in the
    // text.
    for (int number = 1; std::getline(in, raw); ++number) {
        // Cuts at the first `#` even inside a word: `wait 1#x` becomes `wait 1`.
        if (const auto hash = raw.find('#'); hash != std::string::npos) {
            raw.erase(hash);
        }
        std::istringstream words(raw);
        ScriptLine line{number, {}, {}};
        if (!(words >> line.command)) {
            continue;
        }
        for (std::string word; words >> word;) {
            line.args.push_back(word);
        }
        if (auto problem = ScriptCommands::check(line)) {
            return ScriptError{"line " + std::to_string(number) + ": " + *problem};
        }
        script.lines_.push_back(std::move(line));
    }
    return script;
}

std::variant<SessionScript, ScriptError> SessionScript::load(const std::filesystem::path& file) {
    try {
        return parse(plat::ContentFile::read(file, plat::ContentFile::kScriptBytes));
    } catch (const plat::ContentError& error) {
        return ScriptError{std::string("cannot read the script: ") + error.what()};
    }
}

} // namespace app
