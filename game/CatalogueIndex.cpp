#include "game/CatalogueIndex.h"

#include "platform/engine/ContentFile.h"
#include "platform/engine/FieldReader.h"

#include <array>

namespace Kyrron {

namespace {

// The bytes of a text in the plain form: printable ASCII but the quote that ends it and the
// backslash that would begin an escape.
constexpr std::array<bool, 256> kPlainByte = [] {
    std::array<bool, 256> plain{};
    for (int c = ' '; c <= '~'; ++c) {
        plain[static_cast<std::size_t>(c)] = c != '"' && c != '\\';
    }
    return plain;
}();

// Reads the plain form token by token; every step answers false at the first byte outside it,
// whether the text is broken there or only written in another way.
class PlainScanner {
public:
    explicit PlainScanner(std::string_view text) : at_(text.data()), end_(text.data() + text.size()) {}

    bool token(char c) {
        skipSpace();
        if (at_ == end_ || *at_ != c) {
            return false;
        }
        ++at_;
        return true;
    }

    // A text of printable ASCII without escapes, so its bytes are its value.
    bool text(std::string_view& value) {
        if (!token('"')) {
            return false;
        }
        const char* start = at_;
        while (at_ != end_ && kPlainByte[static_cast<unsigned char>(*at_)]) {
            ++at_;
        }
        if (at_ == end_ || *at_ != '"') {
            return false;
        }
        value = std::string_view(start, static_cast<std::size_t>(at_ - start));
        ++at_;
        return true;
    }

    // A positive whole number of at most nine digits, so it fits an int; a longer one, a sign, a
    // fraction or an exponent leaves the scanner before the token that must follow.
    bool number(int& value) {
        skipSpace();
        if (at_ == end_ || *at_ < '1' || *at_ > '9') {
            return false;
        }
        value = 0;
        for (int digits = 0; digits < 9 && at_ != end_ && *at_ >= '0' && *at_ <= '9'; ++digits, ++at_) {
            value = value * 10 + (*at_ - '0');
        }
        return true;
    }

    // {"level": <place>, "icon": "...", "template": "..."} in any order, each field once.
    bool entry(CatalogueEntry& entry, int place) {
        if (!token('{')) {
            return false;
        }
        unsigned seen = 0;
        do {
            if (!field(entry, seen)) {
                return false;
            }
        } while (token(','));
        return token('}') && seen == kEveryField && entry.level == place;
    }

    bool atEnd() {
        skipSpace();
        return at_ == end_;
    }

private:
    static constexpr unsigned kLevel = 1;
    static constexpr unsigned kIcon = 2;
    static constexpr unsigned kTemplate = 4;
    static constexpr unsigned kEveryField = kLevel | kIcon | kTemplate;

    // One field of an entry not seen before in it; no text may be empty.
    bool field(CatalogueEntry& entry, unsigned& seen) {
        std::string_view name;
        if (!text(name) || !token(':')) {
            return false;
        }
        const unsigned field = name == "level"      ? kLevel
                               : name == "icon"     ? kIcon
                               : name == "template" ? kTemplate
                                                    : 0;
        if (field == 0 || (seen & field) != 0) {
            return false;
        }
        seen |= field;
        if (field == kLevel) {
            return number(entry.level);
        }
        std::string_view value;
        if (!text(value) || value.empty()) {
            return false;
        }
        (field == kIcon ? entry.icon : entry.templateName).assign(value);
        return true;
    }

    void skipSpace() {
        while (at_ != end_ && (*at_ == ' ' || *at_ == '\n' || *at_ == '\r' || *at_ == '\t')) {
            ++at_;
        }
    }

    const char* at_;
    const char* end_;
};

// {"level":1,"icon":"a","template":"b"} and a comma.
constexpr std::size_t kShortestEntry = 38;

} // namespace

std::vector<CatalogueEntry> CatalogueIndex::read(const std::filesystem::path& file) {
    const std::string text = plat::ContentFile::read(file, plat::ContentFile::kJsonBytes);
    std::optional<std::vector<CatalogueEntry>> plain = scanPlain(text);
    return plain ? std::move(*plain) : readChecked(text, file.string());
}

std::optional<std::vector<CatalogueEntry>> CatalogueIndex::scanPlain(std::string_view text) {
    PlainScanner in(text);
    std::string_view name;
    if (!in.token('{') || !in.text(name) || name != "levels" || !in.token(':') || !in.token('[')) {
        return std::nullopt;
    }
    // Room for as many entries as the text could hold, so that the list is never moved: a moved
    // list of 10,000 entries is new memory, and a fresh process pays for each page it touches.
    // Pages reserved beyond the last entry are never touched.
    std::vector<CatalogueEntry> entries;
    entries.reserve(text.size() / kShortestEntry);
    do {
        const int place = static_cast<int>(entries.size()) + 1;
        if (!in.entry(entries.emplace_back(), place)) {
            return std::nullopt;
        }
    } while (in.token(','));
    if (!in.token(']') || !in.token('}') || !in.atEnd()) {
        return std::nullopt;
    }
    return entries;
}

std::vector<CatalogueEntry> CatalogueIndex::readChecked(std::string_view text, const std::string& file) {
    const nlohmann::json json = plat::ContentFile::parseJson(text, file);
    const plat::FieldReader fields(json, file);
    const std::vector<plat::FieldReader> items = fields.array("levels");
    if (items.empty()) {
        fields.fail("levels", "the catalogue holds no level");
    }
    std::vector<CatalogueEntry> entries;
    entries.reserve(items.size());
    for (const plat::FieldReader& item : items) {
        CatalogueEntry& entry = entries.emplace_back();
        entry.level = item.get<int>("level");
        if (entry.level != static_cast<int>(entries.size())) {
            item.fail("level", "is " + std::to_string(entry.level) +
                                   " but the entry at this place must be level " +
                                   std::to_string(entries.size()));
        }
        entry.icon = item.get<std::string>("icon");
        entry.templateName = item.get<std::string>("template");
        if (entry.icon.empty() || entry.templateName.empty()) {
            item.fail(entry.icon.empty() ? "icon" : "template", "is empty");
        }
    }
    return entries;
}

} // namespace Kyrron
