#pragma once
// A content folder of a fuzz target's own (in memory where the machine offers it) holding the
// shipped character rig and first level, for the readers that take a path: each input is written
// there as a file before it is read.
#include <unistd.h>

#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <fstream>
#include <string>
#include <system_error>

namespace kyrfuzz {

class FuzzScratch {
public:
    FuzzScratch() {
        std::error_code missing;
        const std::filesystem::path base = std::filesystem::is_directory("/dev/shm", missing)
                                               ? "/dev/shm"
                                               : std::filesystem::temp_directory_path();
        dir_ = base / ("kyrron-fuzz-" + std::to_string(::getpid()));
        const std::filesystem::path content = KYRRON_SOURCE_CONTENT_DIR;
        std::filesystem::create_directories(dir_ / "skeletons");
        std::filesystem::create_directories(dir_ / "levels");
        std::filesystem::copy_file(content / "skeletons" / "character.json",
                                   dir_ / "skeletons" / "character.json",
                                   std::filesystem::copy_options::overwrite_existing);
        std::filesystem::copy_file(content / "levels" / "level_01.json", dir_ / "levels" / "level_01.json",
                                   std::filesystem::copy_options::overwrite_existing);
    }
    ~FuzzScratch() {
        std::error_code ignored;
        std::filesystem::remove_all(dir_, ignored);
    }
    FuzzScratch(const FuzzScratch&) = delete;
    FuzzScratch& operator=(const FuzzScratch&) = delete;

    const std::filesystem::path& dir() const { return dir_; }

    std::filesystem::path write(const std::string& relative, const std::uint8_t* data,
                                std::size_t size) const {
        const std::filesystem::path file = dir_ / relative;
        std::ofstream(file, std::ios::binary | std::ios::trunc)
            .write(reinterpret_cast<const char*>(data), static_cast<std::streamsize>(size));
        return file;
    }

private:
    std::filesystem::path dir_;
};

} // namespace kyrfuzz
