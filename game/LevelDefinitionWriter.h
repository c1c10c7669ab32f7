#pragma once
// A LevelDefinition as the text of its content file, in the form the content's own files have
// (tools/make_levels.py writes them): fields in the format's order, two-space indents, each line of
// the picture on one line of the file, numbers in their shortest form. Reading a file of that form
// and writing it back gives the same bytes.
#include "game/LevelDefinition.h"

#include <string>

namespace Kyrron {

class LevelDefinitionWriter {
public:
    // The whole file, ending with a line break.
    static std::string text(const LevelDefinition& level);
};

} // namespace Kyrron
