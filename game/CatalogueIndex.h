#pragma once
// The level catalogue's index (content/levels/catalogue.json): for each level in play order its
// number, picture and template name. Every start reads it, so the form the tools write (fields
// "level", "icon" and "template" only, whole numbers, texts of printable ASCII without escapes)
// is scanned straight into the entries; JSON in any other form, unusual or broken, is read through
// ContentFile's checked reading, whose errors name the file and the entry. For a text the scanner
// takes, both give the same entries (the catalogue's fuzz target holds them to it).
#include <filesystem>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace Kyrron {

struct CatalogueEntry {
    int level = 0;
    std::string icon;
    std::string templateName;

    friend bool operator==(const CatalogueEntry&, const CatalogueEntry&) = default;
};

class CatalogueIndex {
public:
    // Throws plat::ContentError naming the file and the entry when the file cannot be read or is
    // not JSON, when the numbers do not run 1..n in order, or when an entry misses a field or has
    // an empty one.
    static std::vector<CatalogueEntry> read(const std::filesystem::path& file);

    // The entries of `text` when it is in the plain form and valid; nothing otherwise, when only
    // the checked reading can tell what it holds or what is wrong with it.
    static std::optional<std::vector<CatalogueEntry>> scanPlain(std::string_view text);
    // `text` read in full through ContentFile's checks, its errors naming `file`.
    static std::vector<CatalogueEntry> readChecked(std::string_view text, const std::string& file);
};

} // namespace Kyrron
