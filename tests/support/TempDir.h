#pragma once
// A uniquely named directory below the system temporary directory that lives as long as the object;
// tests use it for data directories so that runs never see each other's files.

#include <filesystem>
#include <string_view>

namespace kyrtest {

class TempDir {
public:
    explicit TempDir(std::string_view prefix = "kyrron-test");
    // Below `base` instead: a memory-backed folder keeps tests that sync thousands of times quick.
    TempDir(std::string_view prefix, const std::filesystem::path& base);
    ~TempDir();

    TempDir(const TempDir&) = delete;
    TempDir& operator=(const TempDir&) = delete;

    const std::filesystem::path& path() const { return path_; }

private:
    std::filesystem::path path_;
};

} // namespace kyrtest
