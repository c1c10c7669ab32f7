// Any text as a session script either parses or gives a script error naming the line, in a message
// of readable length; anything else is a finding.
#include "app/ScriptParser.h"

#include <cstdlib>
#include <string>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string text(reinterpret_cast<const char*>(data), size);
    const auto parsed = app::ScriptParser::parse(text);
    if (const auto* error = std::get_if<app::ScriptError>(&parsed);
        error != nullptr && error->message.size() > 400) {
        std::abort();
    }
    return 0;
}
