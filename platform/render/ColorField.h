#pragma once
// Colours in content files are written "#RRGGBBAA".
#include "platform/engine/FieldReader.h"
#include "platform/render/Color.h"

#include <string>

namespace plat {

// The colour in the text field; anything else is a ContentError naming the file and the entry.
Color readColor(const FieldReader& fields, const std::string& field);
// The same for an entry that is itself the text (an item of a list).
Color readColor(const FieldReader& entry);

} // namespace plat
