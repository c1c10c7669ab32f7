// Any text given to the number readers, toDouble's scanner included, either yields a value or
// raises their documented error; a crash, a hang or a read outside the text is a finding.
#include "utilities/FormatError.h"
#include "utilities/OverflowError.h"
#include "utilities/StringUtils.h"
#include "utilities/objExtend.h"

#include <cstddef>
#include <cstdint>
#include <string_view>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string_view text(reinterpret_cast<const char*>(data), size);
    try {
        objExtend::clearDot(text);
    } catch (const FormatError&) {
    }
    try {
        objExtend::ToKMBTA(text);
    } catch (const FormatError&) {
    }
    StringUtils::toInt(text);
    try {
        StringUtils::toDouble(text);
    } catch (const FormatError&) {
    } catch (const OverflowError&) {
    }
    return 0;
}
