/*
 * Answers reads from a map in memory and keeps a set of changed keys beside it. The constructor
 * fills the map from the database; the setters change the map and mark the key, and save writes
 * the marked keys inside one write call. The marks are cleared only once that call reports
 * success, so a failed save can be repeated.
 */
#include "platform/engine/PrefsStore.h"

#include "platform/engine/DebugLog.h"

#include <fmt/format.h>

namespace plat {

namespace {

// The value column declares no type, so SQLite keeps integers and text as they were bound and
// loadAll can tell them apart.
constexpr const char* schema = "CREATE TABLE IF NOT EXISTS prefs (key TEXT PRIMARY KEY NOT NULL, value)";

} // namespace

template <typename T> const T* PrefsStore::find(std::string_view key) const {
    const auto found = values_.find(key);
    // get_if gives null for the other kind, so a missing key and a mismatched one look the same to
    // the getters.
    return found == values_.end() ? nullptr : std::get_if<T>(&found->second);
}

PrefsStore::PrefsStore(const std::filesystem::path& dataDir) : db_(dataDir / "prefs.db", schema) {
    if (!db_.isOpen()) {
        return;
    }
    try {
        loadAll();
    } catch (const SqliteError& error) {
        // Rows read before the error stay in the map.
        logLine(fmt::format("PrefsStore could not read {}: {}", file().string(), error.what()));
    }
}

// A destructor that throws ends the process on the spot, so what the last save could not do is a
// line of the log; what the store failed to write it reports itself.
PrefsStore::~PrefsStore() {
    try {
        save();
    } catch (const std::exception& e) {
        logLine(fmt::format("Prefs not saved at exit: {}", e.what()));
    }
}

void PrefsStore::loadAll() {
    auto query = db_.prepare("SELECT key, value FROM prefs");
    while (query.step()) {
        switch (query.columnType(1)) {
        case SqliteDatabase::ColumnType::Integer:
            values_[query.columnText(0)] = static_cast<int>(query.columnInt(1));
            break;
        case SqliteDatabase::ColumnType::Text:
            values_[query.columnText(0)] = query.columnText(1);
            break;
        default: // nothing this store writes
            break;
        }
    }
}

int PrefsStore::getInt(std::string_view key, int defaultValue) const {
    const auto* value = find<int>(key);
    return value != nullptr ? *value : defaultValue;
}

std::string PrefsStore::getString(std::string_view key, std::string_view defaultValue) const {
    const auto* value = find<std::string>(key);
    return value != nullptr ? *value : std::string(defaultValue);
}

void PrefsStore::setInt(std::string_view key, int value) {
    set(key, value);
}

void PrefsStore::setString(std::string_view key, std::string_view value) {
    set(key, std::string(value));
}

void PrefsStore::set(std::string_view key, Value value) {
    std::string name(key);
    values_.insert_or_assign(name, std::move(value));
    // The set holds a key once: setting it to 1 and then 2 before a save writes only the 2.
    pending_.insert(std::move(name));
}

bool PrefsStore::save() {
    if (pending_.empty()) {
        return true;
    }
    if (!db_.write("the preferences", [this] { writePending(); })) {
        return false;
    }
    pending_.clear();
    return true;
}

void PrefsStore::writePending() {
    auto upsert = db_.prepare("INSERT INTO prefs (key, value) VALUES (?1, ?2) "
                              "ON CONFLICT (key) DO UPDATE SET value = excluded.value");
    // Each pending key has an entry in values_, because set stores the value before marking it, so
    // at() finds it.
    for (const auto& key : pending_) {
        upsert.bindText(1, key);
        std::visit(
            [&upsert](const auto& value) {
                if constexpr (std::is_same_v<std::decay_t<decltype(value)>, int>) {
                    upsert.bindInt(2, value);
                } else {
                    upsert.bindText(2, value);
                }
            },
            values_.at(key));
        upsert.step();
        // Readies the one prepared statement for the next key.
        upsert.reset();
    }
}

} // namespace plat
