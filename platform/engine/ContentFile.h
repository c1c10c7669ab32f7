#pragma once
// The one way the game reads a content or data file (levels, catalogues, skeletons, pictures, the
// font, the audio catalogue and clips, remote values, session scripts). Whatever is on disk under that name,
// reading it either gives its bytes or throws a ContentError naming the file and what is wrong: a directory,
// a pipe or a device is refused without waiting on it, a file past its kind's size is refused before it is
// read, and JSON is checked for depth and for numbers no double holds before a value is built.
#include "platform/engine/ContentError.h"

#include <nlohmann/json.hpp>

#include <cstddef>
#include <filesystem>
#include <string>
#include <string_view>

namespace plat {

class ContentFile {
public:
    // Caps by kind of file: far above anything the game ships, far below what would stall a frame
    // or exhaust memory.
    static constexpr std::size_t kJsonBytes = std::size_t{8} << 20;
    static constexpr std::size_t kPictureBytes = std::size_t{32} << 20;
    static constexpr std::size_t kFontBytes = std::size_t{32} << 20;
    static constexpr std::size_t kSoundBytes = std::size_t{32} << 20;
    static constexpr std::size_t kScriptBytes = std::size_t{16} << 20;
    // Deeper nesting than any content needs; building or walking a deeper value could exhaust the stack.
    static constexpr int kJsonDepth = 64;

    // The bytes of a regular file of at most `maxBytes`.
    static std::string read(const std::filesystem::path& file, std::size_t maxBytes);

    // For a data file about to be written (appended to): throws ContentError when its name is taken
    // by something other than a regular file, a pipe above all, whose opening would wait for a reader.
    static void checkWritable(const std::filesystem::path& file);

    static nlohmann::json readJson(const std::filesystem::path& file, std::size_t maxBytes = kJsonBytes);
    // `text` as JSON, its errors naming `file` and the entry where they are.
    static nlohmann::json parseJson(std::string_view text, const std::string& file);
};

} // namespace plat
